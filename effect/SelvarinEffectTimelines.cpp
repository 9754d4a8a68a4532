// The builders whose timelines are this game's own design: each is a short
// schedule of the shared pieces (flat rings, discs, swirls, sprays, inward
// sparks, glows, bolts and shots), in the effect's colour, at its owner.
#include <algorithm>
#include <iterator>

#include "effect/EffectShapes.h"
#include "effect/EffectPrimitive.h"
#include "effect/SelvarinEffect.h"
#include "engine/Wave.h"
#include "platform/Random.h"

namespace {

using namespace effect_shapes;

// Sent as the OnMessage code, with zero arguments, by the builders below whenever a piece lands or
// strikes.
constexpr int kHitSignal = 60;  // to the owning spell

// rand() % (2 * reach + 1) - reach: a spread about 0.
float Spread(int reach) { return static_cast<float>(platform::Rand() % (2 * reach + 1) - reach); }
// This is a horizontal offset only: y stays 0. With reach 10, x and z each take one of 21 values,
// -10 to 10, drawn one after the other from the shared random stream.
Vec3 Around(int reach) {
  const float x = Spread(reach);
  const float z = Spread(reach);
  return {x, 0.0f, z};
}

// There are eight textures, and BuildFireArrows passes the count 8 by hand, so that count must
// change with this list.
constexpr const char* kFireArrows[] = {"불화살1.tga", "불화살2.tga", "불화살3.tga", "불화살4.tga",
                                       "불화살5.tga", "불화살6.tga", "불화살7.tga", "불화살8.tga"};
constexpr const char* kIceArrow[] = {"얼음화살.tga"};
constexpr const char* kRainDrop[] = {"알파2.tga"};
constexpr const char* kBolts[] = {"번개01.tga", "번개02.tga", "번개03.tga", "번개04.tga"};
// The count is taken from the array, so the bolt builders follow any change to kBolts.
constexpr int kBoltCount = static_cast<int>(std::size(kBolts));

constexpr FlatRing kGatheringRing{"알파3.tga", 30, 20.0f, -0.6f, 0.0f, 3.0f, 15, 0.0f};
constexpr Spiral kGatheringSpiral{"Ef_Particle1", 4, 30, 20.0f, -0.6f, 8.0f, -0.2f, 0.0f, -2.0f, 0.5f, 5};
constexpr FlatRing kAuraRing{"알파1.tga", 40, 4.0f, 0.6f, -0.01f, 2.0f, 0, 0.0f};
constexpr Spiral kAuraSpiral{"Ef_Particle1", 1, 40, 8.0f, 0.0f, 9.0f, -0.4f, 0.0f, 0.0f, 0.6f, 8};
constexpr Spiral kEruptionSpiral{"Ef_Particle1", 4, 30, 3.0f, 0.3f, 12.0f, -2.5f, 0.0f, 0.0f, 0.8f, 6};
constexpr FlatRing kBurstRing{"알파3.tga", 40, 3.0f, 1.2f, -0.02f, 4.0f, 10, 0.0f};
constexpr FlatRing kSparkleRing{"알파3.tga", 25, 2.0f, 0.2f, 0.0f, 2.0f, 5, 0.0f};
// This is the only spiral here given a twelfth value (40).
constexpr Spiral kBurstSpiral{"Ef_Particle1", 12, 120, 10.0f, 0.0f, 6.0f, -0.1f, 0.0f, -8.0f, 0.6f, 6, 40};
constexpr Spiral kSnowSpiral{"Ef_Snow", 3, 40, 6.0f, 0.2f, 10.0f, -0.8f, 0.0f, 0.0f, 0.6f, 3};
constexpr Spiral kBattleSparks{"Ef_Particle1", 16, 40, 1.0f, 0.6f, 2.0f, -1.5f, 0.08f, -5.0f, 0.5f, 5};

// The three dust, spray and sprite names of the bursts.
const char* BurstSprite(EffectId id) {
  // Ids 255 and 257 each have their own sprite. Every other id falls to the third.
  switch (id) {
    case 255:
      return "Ef_Particle2";
    case 257:
      return "Ef_Particle6";
    default:
      return "Ef_Particle7";
  }
}

}  // namespace

// An arrow family: where the shots start, how long they fly, what they
// look and sound like, and what they leave where they land.
struct CSelvarinEffect::ShotRow {
  const char* const* textures;
  int textureCount;
  // If false, the shot starts at {0, -above, 0}: negative y is taken as over the owner.
  bool fromStartPoint;  // else from `above` over the owner
  float above;
  // This is the flight time of each shot, and so also the delay in BuildShots from a launch to its
  // landing step.
  int32_t frames;
  const char* launchWave;
  const char* hitSprite;
  const char* hitWave;  // null: none
};

// A shot launches every 10 ticks until m_pieceCount are out, and each lands row.frames ticks
// later. With 3 pieces and 30 frames, launches fall on ticks 0, 10 and 20 and landings on 30, 40
// and 50. A pieceCount of 0 or less fires nothing.
void CSelvarinEffect::BuildShots(const ShotRow& row) {
  constexpr int32_t kInterval = 10;
  // This is refreshed each tick, so the offsets, which are relative to the owner, follow it as it
  // moves.
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  if (t % kInterval == 0 && t / kInterval < m_pieceCount) {
    // The start point is turned into an offset from the owner, like the overhead start.
    Vec3 from = row.fromStartPoint ? m_startPoint - m_ownerPos : Vec3{0.0f, -row.above, 0.0f};
    // The first shot leaves from the exact point; later ones scatter up to 10 in x and z.
    if (t > 0) from = from + Around(10);
    AddShot(*this, from, row.frames, row.textures, row.textureCount, 1.5f, 8.0f);
    PlayWave(row.launchWave);
  }
  const int32_t landed = t - row.frames;
  // The landing test is the launch test shifted by row.frames, so each launch gets one landing
  // step without any per-shot record.
  if (landed >= 0 && landed % kInterval == 0 && landed / kInterval < m_pieceCount) {
    AddSpriteAt(*this, row.hitSprite, Vec3{0.0f, -5.0f, 0.0f}, 30, 1.0f);
    if (row.hitWave != nullptr) PlayWave(row.hitWave);
    // Each landing tells the owner once, so the owner hears of as many hits as shots were
    // launched.
    m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  }
}

void CSelvarinEffect::BuildFireArrows() {
  // Eight flame frames, 30 ticks of flight from the start point, with a launch sound and an impact
  // sound.
  static constexpr ShotRow kRow{kFireArrows, 8, true, 0.0f, 30, "불떨어지는소리4.wav", "Ef_Fire1", "화염계로맞았을때1.wav"};
  BuildShots(kRow);
}

void CSelvarinEffect::BuildIceArrows() {
  // One texture, dropped from 80 over the owner for 20 ticks, with no sound on landing.
  static constexpr ShotRow kRow{kIceArrow, 1, false, 80.0f, 20, "얼음화살.wav", "먼지", nullptr};
  BuildShots(kRow);
}

void CSelvarinEffect::BuildBladeSlash() {
  // Everything is made on tick 0; later ticks add nothing.
  if (m_tickCount != 0) return;
  CEffectPrimitive* blade = AddPrimitive(ScreenBlade);
  blade->m_angle = -30.0f;
  blade->m_height = 8.0f;
  blade->m_heightSpeed = 10.0f;
  blade->m_eventFrames[0] = 6;
  blade->m_width = 6.0f;
  blade->m_lifetime = 12;
  Tint(blade, *this);
  Texture(blade, "Blank.tga");
  AddGlowRing(*this, "알파1.tga");
  for (int k = 0; k < 6; ++k) {
    CEffectPrimitive* p = AddPrimitive(ScreenSprite);
    // Six sprites spaced 8 apart and centred on the effect: along runs -20, -12, -4, 4, 12, 20.
    const float along = (static_cast<float>(k) - 2.5f) * 8.0f;
    p->m_yaw = 30.0f;
    // 0.8660254 and 0.5 are cos 30° and sin 30°, so the row lies on a 30° line. At along 20 the
    // offset is {17.32, -10, 0}.
    p->m_offset = Vec3{along * 0.8660254f, -along * 0.5f, 0.0f};
    p->m_pos = m_pos + p->m_offset;
    p->m_speed = 1.0f;
    p->m_lifetime = 16;
    p->m_fadeStartFrame = 0;
    // This takes 1 off the size over the sprite's 16 frames.
    p->m_sizeSpeed = -1.0f / 16.0f;
    Tint(p, *this);
    Sprite(p, "Ef_Particle1");
  }
}

void CSelvarinEffect::BuildFlash() {
  if (m_tickCount != 0) return;
  CEffectPrimitive* p = AddPrimitive(BeamQuad);
  // The beam is anchored at m_ownerPos as it stands, since this builder does not refresh it.
  p->m_anchor = m_ownerPos;
  p->m_radius = 30.0f;
  p->m_pitch = 75.0f;
  p->m_pitchSpeed = 20.0f;
  p->m_velocity = Vec3{3.0f, 0.0f, 0.0f};
  p->m_lifetime = 8;
  p->m_fadeStartFrame = 0;
  Tint(p, *this);
  Texture(p, "Blank.tga");
}

void CSelvarinEffect::BuildGatheringEnergy() {
  m_ownerPos = m_owner->m_pos;
  // Effect id 212 pulses every 6 ticks and the others every 8, with 160 handed to Every as well.
  if (!Every(m_tickCount, m_effectId == 212 ? 6 : 8, 160)) return;
  AddFlatRing(*this, kGatheringRing);
  AddSpiral(*this, kGatheringSpiral);
}

void CSelvarinEffect::BuildEnergyGathering() {
  m_ownerPos = m_owner->m_pos;
  // Effect id 254 draws five sparks per pulse; all others draw three.
  if (Every(m_tickCount, 5, 120)) AddInwardSparks(*this, m_effectId == 254 ? 5 : 3, "Ef_Particle1");
}

void CSelvarinEffect::BuildAura() {
  m_ownerPos = m_owner->m_pos;
  // A fresh disc, ring, spiral and three rising sprites come every 40 ticks, and no end tick is
  // given.
  if (!Every(m_tickCount, 40)) return;
  AddDisc(*this, "알파3.tga", 60, 14.0f);
  AddFlatRing(*this, kAuraRing);
  AddSpiral(*this, kAuraSpiral);
  AddRisingSprites(*this, 3, "Ef_Particle1", 10.0f);
}

void CSelvarinEffect::BuildEruption() {
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  // The sound and the opening ring come once, on tick 0.
  if (t == 0) {
    PlayWave("땅에서 뭔가 폭팔하는 소리2.wav");
    AddBurstRing(2.5f);
  }
  if (Every(t, 3, 60)) AddSpiral(*this, kEruptionSpiral);
  // One shake step is taken on each of ticks 0 through 59.
  if (t < 60) ShakeStep(3);
  // The ground stops shaking with the last spiral, not at the effect's end.
  if (t == 60) EndShake();
}

void CSelvarinEffect::BuildComet() {
  // This is the number of fade-out frames at the end, and also the length of the fade-in through
  // m_alphaStep.
  constexpr float kFade = 20.0f;
  m_ownerPos = m_owner->m_pos;
  if (m_tickCount != 0) return;
  CEffectPrimitive* p = AddPrimitive(SpriteFlight);
  p->m_primitiveFlags = CEffectPrimitive::kMotionFlag | CEffectPrimitive::kStopFlag4;
  p->m_fading = 1;
  p->m_lifetime = m_lifetime;
  p->m_baseOffset = Vec3{0.0f, -120.0f, 0.0f};
  p->m_pos = m_ownerPos + p->m_baseOffset;
  p->m_matrix = FacingAlong(Vec3{0.0f, 1.0f, 0.0f});
  p->m_speed = 3.0f;
  p->m_size = m_scale;
  // With a lifetime of 100, fading starts at frame 80.
  p->m_fadeStartFrame = m_lifetime - static_cast<int32_t>(kFade);
  p->m_alpha = 0.0f;
  // Alpha starts at 0 and climbs a twentieth of m_alphaMax per frame, so it is full after 20
  // frames.
  p->m_alphaStep = p->m_alphaMax / kFade;
  Tint(p, *this);
  Sprite(p, "Ef_Comet");
  p->FillTrail();
}

void CSelvarinEffect::BuildSnowBall() {
  // The water ball's row with the snow ball's picture.
  if (m_tickCount == 0) {
    // Fade and scale come from effect row 267 only when that row exists; otherwise this effect
    // keeps its own. The sprite name is replaced either way.
    if (const EffectRow* water = effect_tables::FindRow(267)) {
      m_row.fade = water->fade;
      m_scale = water->scale;
    }
    m_row.name = "Ef_SnowBall";
  }
  // Every tick, the first included, then runs the ordinary flying-sprite builder on the altered
  // row.
  BuildFlyingSprite();
}

void CSelvarinEffect::BuildFireCircle() {
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  // Effect 239 keeps one disc for its whole lifetime and adds a rising ring every 30 ticks up to
  // 470, with no hit signal.
  if (m_effectId == 239) {
    if (t == 0) AddDisc(*this, "알파3.tga", m_lifetime, 17.0f);
    if (Every(t, 30, 470)) AddRisingRing(*this, "접시-화염.tga");
    return;
  }
  // Tick 0 always passes. Effect 232 fires only then; the others fire again every 120 ticks, so at
  // tick 240 they send a hit, a 120-tick disc and new rings.
  if (t != 0 && (m_effectId == 232 || t % 120 != 0)) return;
  // The owning spell hits with each ring.
  m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  AddDisc(*this, "알파3.tga", 120, 17.0f);
  AddCastingRings("접시-화염.tga");
}

void CSelvarinEffect::BuildFireBurst() {
  m_ownerPos = m_owner->m_pos;
  if (m_tickCount != 0) return;
  m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  PlayWave("화염계로맞았을때3.wav");
  AddBurstBlast(2.5f);
  AddRoundSpray(20, "Ef_Particle1");
}

void CSelvarinEffect::BuildBurst() {
  m_ownerPos = m_owner->m_pos;
  if (m_tickCount != 0) return;
  AddFlatRing(*this, kBurstRing);
  // Effect 266 gets only the flat ring and the spray, with no swirl ring.
  if (m_effectId != 266) {
    CEffectPrimitive* p = AddPrimitive(SwirlRing);
    p->m_pos = m_ownerPos;
    p->m_lifetime = 40;
    p->m_fadeStartFrame = 20;
    p->m_innerRingRadius = 2.0f;
    p->m_outerRingRadius = 5.0f;
    p->m_ringSpeed = 0.8f;
    p->m_ringAccel = -0.01f;
    p->m_widthSpeed = 0.3f;
    p->m_yawSpeed = 6.0f;
    Tint(p, *this);
    Texture(p, "알파2.tga");
  }
  AddRoundSpray(20, BurstSprite(m_effectId));
}

void CSelvarinEffect::BuildSparkles() {
  m_ownerPos = m_owner->m_pos;
  if (!Every(m_tickCount, 10, 150)) return;
  // There is one spot per step the id lies above 244: id 246 makes two spots per pulse, and ids of
  // 244 or less make none.
  const int count = m_effectId - 244;
  for (int i = 0; i < count; ++i) {
    // The ring and the rising sprites share the same random spot.
    const Vec3 at = Around(15);
    AddFlatRing(*this, kSparkleRing, at);
    AddRisingSprites(*this, 3, "Ef_Particle6", 3.0f, at);
  }
}

void CSelvarinEffect::BuildScreenBurst() {
  if (m_tickCount != 0) return;
  AddGlowRing(*this, "알파3.tga");
  for (int k = 0; k < 12; ++k) {
    CEffectPrimitive* p = AddPrimitive(SpriteBurst);
    p->m_baseOffset = Vec3{0.0f, -12.0f, 0.0f};
    // Yaw steps 30° to cover a full turn, and pitch cycles -40, 0, 40 with k.
    p->m_yaw = static_cast<float>(k * 30);
    p->m_pitch = static_cast<float>((k % 3) * 40 - 40);
    p->m_pitchSpeed = 1.0f;
    p->m_yawSpeed = 4.0f;
    p->m_radius = 12.0f;
    p->m_matrix = CEffectPrimitive::YawPitch(p->m_yaw, p->m_pitch);
    // Each sprite starts 12 out along its own facing from a point 12 over the owner, so the set
    // begins on a sphere around that point.
    p->m_pos = m_ownerPos + p->m_baseOffset + Forward(p->m_matrix) * p->m_radius;
    p->m_lifetime = 120;
    p->m_fadeStartFrame = 90;
    p->m_size = 0.7f;
    Tint(p, *this);
    Sprite(p, "Ef_Particle1");
    p->m_trailCount = 6;
    p->FillTrail();
  }
}

void CSelvarinEffect::BuildScreenSpiralBurst() {
  if (m_tickCount != 0) return;
  AddGlowRing(*this, "알파3.tga");
  AddSpiral(*this, kBurstSpiral);
}

void CSelvarinEffect::BuildDefenceRising() {
  if (m_tickCount != 0) return;
  AddGlowRing(*this, "알파3.tga");
  for (int k = 0; k < 6; ++k) {
    CEffectPrimitive* p = AddPrimitive(ScreenRay);
    p->m_pos = m_pos;
    // The six rays sit at yaws 0, 60, … 300 and all turn 3 per frame.
    p->m_yaw = static_cast<float>(k * 60);
    p->m_yawSpeed = 3.0f;
    p->m_width = 40.0f;
    p->m_segmentStep = 8.0f;
    p->m_lifetime = 30;
    p->m_fadeStartFrame = 15;
    Tint(p, *this);
    Texture(p, "알파2.tga");
  }
}

void CSelvarinEffect::BuildCross() {
  if (m_tickCount != 0) return;
  AddGlowRing(*this, "알파3.tga");
  CEffectPrimitive* p = AddSpriteAt(*this, "Ef_Cross", Vec3{0.0f, -20.0f, 0.0f}, m_lifetime, 1.0f);
  p->m_fading = 1;
  p->m_pulsing = 1;
  p->m_alphaStep = 8.0f;
  // The cross pulses throughout and fades over the effect's last 20 frames.
  p->m_fadeStartFrame = m_lifetime - 20;
}

void CSelvarinEffect::BuildRain() {
  m_ownerPos = m_owner->m_pos;
  SendTickMessages(false);
  // Up to tick 480, three drops appear each tick, each within 60 of the owner in x and z and 80
  // over it.
  if (!Every(m_tickCount, 1, 480)) return;
  for (int i = 0; i < 3; ++i) {
    const Vec3 at = Around(60) + Vec3{0.0f, -80.0f, 0.0f};
    CEffectPrimitive* p = AddShot(*this, at, 40, kRainDrop, 1, 0.3f, 3.0f);
    // Straight down to the ground, not to the owner.
    p->m_matrix = FacingAlong(Vec3{0.0f, 1.0f, 0.0f});
    p->m_speed = 2.5f;
    p->m_primitiveFlags = CEffectPrimitive::kStopFlag4;
  }
}

void CSelvarinEffect::BuildBlizzard() {
  m_ownerPos = m_owner->m_pos;
  SendTickMessages(false);
  // Two flakes come every other tick up to 480, each with a random yaw from 0 to 359 and a pitch
  // of -70.
  if (!Every(m_tickCount, 2, 480)) return;
  for (int i = 0; i < 2; ++i) {
    const Vec3 at = Around(60) + Vec3{0.0f, -60.0f, 0.0f};
    CEffectPrimitive* p = AddSpriteAt(*this, "Ef_Snow", at, 90, 0.6f);
    p->m_primitiveFlags = CEffectPrimitive::kMotionFlag | CEffectPrimitive::kStopFlag4 | CEffectPrimitive::kWanderFlag;
    p->m_matrix = CEffectPrimitive::YawPitch(static_cast<float>(platform::Rand() % 360), -70.0f);
    p->m_speed = 0.8f;
    p->m_fadeStartFrame = 70;
  }
}

void CSelvarinEffect::BuildWhirlwind() {
  m_ownerPos = m_owner->m_pos;
  SendTickMessages(false);
  const int32_t t = m_tickCount;
  // Effect 270 makes a swirl every 6 ticks and the others every 4, both up to 460.
  if (Every(t, m_effectId == 270 ? 6 : 4, 460)) {
    CEffectPrimitive* p = AddPrimitive(SwirlRing);
    p->m_pos = m_ownerPos;
    p->m_lifetime = 40;
    p->m_fadeStartFrame = 20;
    p->m_speed = 0.8f;
    p->m_innerRingRadius = 3.0f;
    p->m_outerRingRadius = 6.0f;
    p->m_ringSpeed = 0.25f;
    p->m_width = 2.0f;
    p->m_yawSpeed = 10.0f;
    Tint(p, *this);
    Texture(p, "알파1.tga");
  }
  if (m_effectId == 270 && Every(t, 4, 460)) AddSpiral(*this, kSnowSpiral);
}

// The same timeline as BuildWhirlwind; what differs comes only from the m_effectId checks inside
// it.
void CSelvarinEffect::BuildSnowStorm() { BuildWhirlwind(); }

void CSelvarinEffect::BuildLightning() {
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  // One strike comes every 8 ticks until m_pieceCount are done: with 3 pieces, on ticks 0, 8 and
  // 16.
  if (t % 8 != 0 || t / 8 >= m_pieceCount) return;
  m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  // The first strike lands on the owner's spot exactly; later ones land within 15 of it.
  const Vec3 at = t == 0 ? Vec3{} : Around(15);
  // Half a second at 60 ticks: a single bolt of a shorter life is gone before the eye finds it.
  constexpr int32_t kStrikeLife = 30;
  Tint(AddBolt(*this, at, kStrikeLife, kBolts, kBoltCount), *this);
  AddSpriteAt(*this, "Ef_Raiden1", at + Vec3{0.0f, -3.0f, 0.0f}, kStrikeLife, 1.0f);
}

void CSelvarinEffect::BuildLightningStorm() {
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  // A strike comes every 6 ticks, each at a random spot within 40. Unlike BuildLightning, the bolt
  // is untinted and lasts 12 ticks.
  if (t % 6 != 0 || t / 6 >= m_pieceCount) return;
  m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  const Vec3 at = Around(40);
  AddBolt(*this, at, 12, kBolts, kBoltCount);
  CEffectPrimitive* flash = AddPrimitive(FlatQuad);
  // A 10-by-10 ground flash appears at the strike, half a unit up, drawn with the first bolt
  // texture for 8 ticks.
  flash->m_baseOffset = at + Vec3{0.0f, -0.5f, 0.0f};
  flash->m_pos = m_ownerPos + flash->m_baseOffset;
  flash->m_planeMatrix = GroundPlane();
  flash->m_width = 10.0f;
  flash->m_height = 10.0f;
  flash->m_lifetime = 8;
  flash->m_fadeStartFrame = 0;
  Tint(flash, *this);
  Texture(flash, kBolts[0]);
}

void CSelvarinEffect::BuildWindCutter() {
  m_ownerPos = m_owner->m_pos;
  const int32_t t = m_tickCount;
  if (t % 10 != 0 || t / 10 >= m_pieceCount) return;
  m_owner->OnMessage(this, kHitSignal, 0, 0, 0);
  CEffectPrimitive* p = AddPrimitive(TumbleQuad);
  p->m_anchor = m_ownerPos + Vec3{0.0f, -10.0f, 0.0f};
  p->m_axis = Vec3{0.0f, 1.0f, 0.0f};
  // Each cutter starts 72° further round: 0, 72, 144, 216, 288. Five fill a turn, and a sixth
  // starts at 360, on the first one's angle.
  p->m_roll = static_cast<float>(t / 10 * 72);
  p->m_rollSpeed = 12.0f;
  p->m_radius = 20.0f;
  p->m_width = 6.0f;
  p->m_height = 6.0f;
  p->m_lifetime = 60;
  p->m_fadeStartFrame = 40;
  Tint(p, *this);
  Texture(p, "윈드커터.tga");
}

void CSelvarinEffect::BuildBattleSparks() {
  m_ownerPos = m_owner->m_pos;
  if (m_tickCount == 0) AddSpiral(*this, kBattleSparks);
}

void CSelvarinEffect::BuildBattleSparkSprites() {
  m_ownerPos = m_owner->m_pos;
  // Effect 1001 gets 8 hit sprites; all others get 16.
  if (m_tickCount == 0) AddHitSprites(m_effectId == 1001 ? 8 : 16, "Ef_Particle2");
}

void CSelvarinEffect::BuildBattleMark() {
  m_ownerPos = m_owner->m_pos;
  if (m_tickCount != 0) return;
  // Both pieces use the same sprite and action files. Action 0 starts 20 over the owner and moves;
  // action 1 stays at the owner.
  for (int action = 0; action < 2; ++action) {
    CEffectPrimitive* p = AddPrimitive(SpriteFlight);
    p->m_baseOffset = action == 0 ? Vec3{0.0f, -20.0f, 0.0f} : Vec3{};
    p->m_pos = m_ownerPos + p->m_baseOffset;
    p->m_lifetime = m_lifetime;
    p->m_fading = 1;
    p->m_fadeStartFrame = m_lifetime - 20;
    p->m_action = action;
    if (action == 0) {
      // Pops up and settles.
      p->m_primitiveFlags = CEffectPrimitive::kMotionFlag;
      p->m_matrix = CEffectPrimitive::YawPitch(0.0f, 90.0f);
      p->m_speed = 0.6f;
      p->m_accel = -0.03f;
    }
    p->m_sprName = "system\\Battle.spr";
    p->m_actName = "system\\Battle.act";
    p->FillTrail();
  }
}

void CSelvarinEffect::BuildDust() {
  m_ownerPos = m_owner->m_pos;
  // A puff comes every 20 ticks, within 5 of the owner in x and z and 2 over it.
  if (!Every(m_tickCount, 20)) return;
  const Vec3 at = Around(5) + Vec3{0.0f, -2.0f, 0.0f};
  CEffectPrimitive* p = AddSpriteAt(*this, "먼지", at, 60, 0.8f);
  p->m_primitiveFlags = CEffectPrimitive::kMotionFlag;
  p->m_matrix = CEffectPrimitive::YawPitch(0.0f, 90.0f);
  p->m_speed = 0.2f;
  // The puff grows by 0.8 in all over its 60-frame life.
  p->m_sizeSpeed = 0.8f / 60.0f;
  p->m_fadeStartFrame = 0;
}
