#include "tools/lib/SampleSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "tools/lib/WaveWriter.h"

namespace slvtools {

namespace {

constexpr int kRate = 22050;

// A fixed noise source, so the files come out the same on every build.
class Noise {
 public:
  double Next() {
    m_state = m_state * 1103515245u + 12345u;
    return static_cast<double>((m_state >> 8) & 0xFFFF) / 32768.0 - 1.0;
  }

 private:
  uint32_t m_state = 20261210u;
};

int16_t Sample(double v) { return static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32000.0); }

// Wing beats: bursts of soft noise, fourteen a second, dying away.
std::vector<int16_t> Flutter() {
  Noise noise;
  const int count = kRate * 45 / 100;
  std::vector<int16_t> samples;
  double low = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double beat = std::pow(std::sin(std::numbers::pi * 14.0 * t), 2.0);
    low += 0.35 * (noise.Next() - low);
    samples.push_back(Sample(low * beat * std::exp(-4.0 * t) * 1.6));
  }
  return samples;
}

// Running water: two seconds of murmuring noise with a slow swell; its ends
// meet so it loops without a click.
std::vector<int16_t> Water() {
  Noise noise;
  const int count = kRate * 2;
  std::vector<int16_t> samples;
  double low = 0.0, band = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    low += 0.2 * (noise.Next() - low);
    band += 0.5 * (low - band);
    const double swell = 0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * 3.0 * t);
    samples.push_back(Sample((low - band) * swell * 2.5));
  }
  // The last twentieth fades into the first, which the loop then skips.
  const int overlap = count / 20;
  std::vector<int16_t> loop(samples.begin() + overlap, samples.end());
  for (int i = 0; i < overlap; ++i) {
    const double w = static_cast<double>(i) / overlap;
    const auto k = loop.size() - static_cast<size_t>(overlap - i);
    loop[k] = static_cast<int16_t>(loop[k] * (1.0 - w) + samples[static_cast<size_t>(i)] * w);
  }
  return loop;
}

// A counter's tick: a short rising blip.
std::vector<int16_t> Tick() {
  const int count = kRate * 4 / 100;
  std::vector<int16_t> samples;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pitch = 1400.0 + 6000.0 * t;
    samples.push_back(Sample(0.35 * std::sin(2.0 * std::numbers::pi * pitch * t) * std::exp(-60.0 * t)));
  }
  return samples;
}

// Coins into a strongbox: bright pings, one after another, each dying away.
std::vector<int16_t> Coins() {
  const int count = kRate * 7 / 10;
  constexpr double kStarts[] = {0.0, 0.07, 0.15, 0.21, 0.3};
  constexpr double kPitches[] = {2600.0, 3100.0, 2800.0, 3500.0, 3000.0};
  std::vector<int16_t> samples;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    for (size_t k = 0; k < std::size(kStarts); ++k) {
      const double u = t - kStarts[k];
      if (u < 0.0) continue;
      v += 0.25 * std::exp(-14.0 * u) * (std::sin(2.0 * std::numbers::pi * kPitches[k] * u) + 0.4 * std::sin(2.0 * std::numbers::pi * kPitches[k] * 2.7 * u));
    }
    samples.push_back(Sample(v));
  }
  return samples;
}

// How a short effect sounds: a tone gliding from one pitch to another, a
// noise coloured by its pitch (low rumbles, high hisses), or both; struck
// `beats` times over its length, each stroke dying away at `decay` a second.
struct Effect {
  const char* name;
  double seconds;
  double tone;   // the tone's share; the rest is noise
  double pitch;
  double pitchEnd;
  double decay;
  int beats;
};

// Strokes, glides and rumbles by their kind: the battle's footsteps and
// blows, the menus' blips, the spells' swells, the conditions' falling
// tones and the enemies' cries.
constexpr Effect kEffects[] = {
    {"달리기", 0.5, 0.2, 160, 120, 30, 4},
    {"달리기1", 0.5, 0.2, 170, 130, 30, 4},
    {"달리기2", 0.4, 0.2, 180, 140, 30, 4},
    {"달리기3", 0.3, 0.2, 190, 150, 30, 3},
    {"전투 메뉴 선택시 나는 소리", 0.08, 1.0, 900, 1200, 40, 1},
    {"전투메뉴 선택 후 공격하거나 마법 걸 캐릭터를 선택할 때의 소리", 0.12, 1.0, 1200, 1700, 30, 1},
    {"마우스온", 0.04, 1.0, 1800, 1900, 80, 1},
    {"마우스클릭", 0.05, 0.8, 1000, 900, 70, 1},
    {"대사넘길때나오는소리", 0.1, 1.0, 700, 950, 35, 1},
    {"다이어리메뉴바꿀때나오는소리", 0.15, 0.5, 500, 850, 25, 1},
    {"아이템,스킬,매직 클릭시나는소리", 0.06, 1.0, 1300, 1400, 60, 1},
    {"쓸수없는메뉴선택시나는경고음", 0.25, 1.0, 220, 200, 8, 2},
    {"세이브되었을때나오는효과음", 0.6, 1.0, 880, 1320, 6, 1},
    {"타격1", 0.25, 0.4, 130, 70, 18, 1},
    {"타격2", 0.25, 0.4, 110, 60, 16, 1},
    {"물리데미지1", 0.25, 0.3, 120, 70, 16, 1},
    {"졸라쎄게맞는소리", 0.45, 0.3, 90, 40, 9, 1},
    {"공격_칼_단도소리", 0.2, 0.1, 3000, 1800, 20, 1},
    {"방어", 0.3, 0.6, 700, 650, 14, 1},
    {"방어_단단한물건2", 0.35, 0.7, 1500, 1450, 12, 1},
    {"방어_둔탁한물건", 0.25, 0.4, 200, 120, 20, 1},
    {"방패가드1", 0.3, 0.7, 1100, 1050, 14, 1},
    {"방패가드2", 0.3, 0.7, 1250, 1200, 14, 1},
    {"방패가드3", 0.3, 0.7, 1400, 1350, 14, 1},
    {"방패가드4", 0.3, 0.7, 1000, 950, 14, 1},
    {"방패가드5", 0.3, 0.7, 1600, 1550, 14, 1},
    {"활맞기", 0.15, 0.3, 300, 150, 30, 1},
    {"던지는아이템날아가는소리", 0.35, 0.1, 1500, 2500, 4, 1},
    {"던지는아이템맞았을때소리", 0.2, 0.4, 250, 120, 22, 1},
    {"마법시동1", 0.6, 0.7, 300, 1200, 3, 1},
    {"마법시동2", 0.6, 0.7, 400, 1600, 3, 1},
    {"마법준비", 0.5, 0.8, 600, 700, 2, 1},
    {"마법사용(다이어리)", 0.5, 0.8, 700, 1400, 5, 1},
    {"빛이모이는소리", 0.8, 0.8, 500, 2000, 2, 1},
    {"기모음", 0.7, 0.6, 150, 500, 2, 1},
    {"잔상남는소리", 0.3, 0.2, 2000, 800, 10, 1},
    {"방어력올라가는소리", 0.5, 0.9, 400, 900, 5, 1},
    {"불떨어지는소리4", 0.6, 0.1, 400, 150, 5, 1},
    {"불떨어지는소리5", 0.6, 0.1, 350, 120, 5, 1},
    {"불공올라옴", 0.5, 0.1, 200, 900, 4, 1},
    {"화염계로맞았을때1", 0.4, 0.05, 900, 500, 8, 1},
    {"화염계로맞았을때2", 0.4, 0.05, 800, 450, 8, 1},
    {"화염계로맞았을때3", 0.4, 0.05, 1000, 550, 8, 1},
    {"얼음화살", 0.4, 0.6, 2600, 1400, 9, 1},
    {"플라즈마3", 0.5, 0.6, 90, 110, 5, 1},
    {"눈보라2", 1.0, 0.0, 2500, 2000, 1, 1},
    {"비", 1.0, 0.0, 3000, 3000, 1, 1},
    {"심한바람", 1.0, 0.0, 700, 1200, 1, 1},
    {"토네이도", 1.0, 0.0, 500, 900, 1, 1},
    {"지진소리", 1.0, 0.1, 50, 40, 2, 1},
    {"땅에서 뭔가 폭팔하는 소리1", 0.7, 0.1, 120, 50, 5, 1},
    {"땅에서 뭔가 폭팔하는 소리2", 0.7, 0.1, 100, 45, 5, 1},
    {"시즈2-쌍장파폭파", 0.8, 0.1, 90, 40, 4, 1},
    {"빅디퍼2", 0.7, 0.8, 1600, 800, 4, 1},
    {"이동_끼에엑", 0.4, 0.8, 1500, 600, 5, 1},
    {"마리아1-흙뿌리기", 0.3, 0.0, 600, 300, 10, 1},
    {"상태이상 _독1", 0.5, 0.8, 300, 150, 5, 3},
    {"상태이상_독23", 0.5, 0.8, 280, 140, 5, 3},
    {"상태이상_석화", 0.6, 0.5, 150, 90, 5, 1},
    {"상태이상_암흑", 0.6, 0.9, 500, 200, 4, 1},
    {"상태이상_언데드", 0.7, 0.9, 300, 100, 3, 1},
    {"상태이상_저주", 0.6, 0.9, 420, 180, 4, 1},
    {"고슴도치데미지", 0.2, 0.8, 1400, 1000, 18, 1},
    {"고슴도치죽음", 0.5, 0.8, 1200, 400, 6, 1},
    {"멧돼지데미지", 0.3, 0.6, 300, 200, 12, 1},
    {"멧돼지돌격", 0.6, 0.2, 140, 110, 25, 5},
    {"멧돼지땅파기", 0.5, 0.1, 400, 300, 20, 3},
    {"멧돼지죽음", 0.6, 0.6, 260, 90, 5, 1},
    {"뮤탈리스크공격", 0.3, 0.6, 900, 1500, 12, 1},
    {"뮤탈리스크데미지", 0.25, 0.7, 1100, 700, 14, 1},
    {"뮤탈리스크이동", 0.5, 0.3, 200, 220, 20, 6},
    {"뮤탈리스크죽음", 0.6, 0.7, 1000, 250, 5, 1},
    {"사도_오른발", 0.3, 0.3, 70, 50, 14, 1},
    {"사도_왼발", 0.3, 0.3, 75, 55, 14, 1},
};

std::vector<int16_t> Synthesize(const Effect& effect) {
  Noise noise;
  const int count = static_cast<int>(kRate * effect.seconds);
  const double stroke = effect.seconds / effect.beats;
  std::vector<int16_t> samples;
  double phase = 0.0, low = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pitch = effect.pitch + (effect.pitchEnd - effect.pitch) * t / effect.seconds;
    phase += 2.0 * std::numbers::pi * pitch / kRate;
    // A one-pole filter whose corner follows the pitch colours the noise.
    low += std::min(1.0, 2.0 * std::numbers::pi * pitch / kRate) * (noise.Next() - low);
    const double u = std::fmod(t, stroke);
    const double attack = std::min(1.0, u / 0.005);
    const double release = std::min(1.0, (effect.seconds - t) / 0.01);
    const double v = effect.tone * std::sin(phase) + (1.0 - effect.tone) * low * 2.0;
    samples.push_back(Sample(0.6 * v * attack * release * std::exp(-effect.decay * u)));
  }
  return samples;
}

}  // namespace

void BuildSampleSounds(std::vector<DataFile>* out) {
  out->push_back({"wav\\푸드덕.wav", PcmWaveFile(Flutter(), 1, kRate)});
  out->push_back({"wav\\물소리.wav", PcmWaveFile(Water(), 1, kRate)});
  out->push_back({"wav\\숫자오름.wav", PcmWaveFile(Tick(), 1, kRate)});
  out->push_back({"wav\\금고.wav", PcmWaveFile(Coins(), 1, kRate)});
  for (const Effect& effect : kEffects) {
    out->push_back({std::string("wav\\") + effect.name + ".wav", PcmWaveFile(Synthesize(effect), 1, kRate)});
  }
}

}  // namespace slvtools
