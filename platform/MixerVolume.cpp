/*
 * Keeps the volume of two mixer lines, compact disc and wave output, in a fixed table and hands
 * out integer handles that must be open before any line can be found, read or set. Each value is
 * clamped to its control's range and passed to the audio output as a gain fraction. Once
 * KeepMixerVolumesIn has named a settings file, the lines take their starting values from it, and
 * every set that really changes a value writes all lines back to it.
 */
#include "platform/MixerVolume.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/AudioOutput.h"
#include "platform/DebugLog.h"
#include "platform/SettingsStore.h"

namespace platform {
namespace {

struct LineControl {
  uint32_t componentType;
  audio::Line line;
  const char* settingName;
  MixerVolumeControl control;
  uint32_t value;
};

// The lines start at full volume.
LineControl g_lines[] = {
    {kMixerLineCompactDisc, audio::Line::CompactDisc, "CompactDisc", {1, 0, 65535}, 65535},
    {kMixerLineWaveOut, audio::Line::Wave, "WaveOut", {2, 0, 65535}, 65535},
};
std::set<uint32_t> g_openHandles;
uint32_t g_nextHandle = 1;
std::string g_settingsPath;  // empty: the values stay in the process

void ApplyValue(LineControl& l, uint32_t value) {
  const MixerVolumeControl& c = l.control;
  // Clamping comes first, so the gain stays within 0 to 1. For example, 70000 becomes 65535 and
  // gives a gain of 1.0, while 32768 gives about 0.5. Both table entries keep maximum above
  // minimum.
  l.value = std::clamp(value, c.minimum, c.maximum);
  audio::SetLineGain(l.line, static_cast<float>(l.value - c.minimum) / static_cast<float>(c.maximum - c.minimum));
}

// The file is read again first, so whatever else it holds stays as it is
// now; a file that exists but cannot be read is left alone.
void WriteValues() {
  if (g_settingsPath.empty()) return;
  SettingsStore store;
  std::error_code ec;
  // Only a file that exists but fails to load is skipped. A missing file is not an error: the
  // values go into an empty store, which is then saved.
  if (!store.Load(g_settingsPath) && std::filesystem::exists(g_settingsPath, ec)) {
    DebugLogf("mixer: the volumes are not kept, %s cannot be read", g_settingsPath.c_str());
    return;
  }
  for (const LineControl& l : g_lines) store.SetDword(kMixerSettingsKey, l.settingName, l.value);
  store.Save(g_settingsPath);
}

LineControl* FindControl(uint32_t handle, uint32_t controlId) {
  // Closed or never-opened handles find nothing, even for a valid control id such as 1 or 2.
  if (g_openHandles.count(handle) == 0) return nullptr;
  for (LineControl& l : g_lines) {
    if (l.control.controlId == controlId) return &l;
  }
  return nullptr;
}

}  // namespace

uint32_t OpenMixer(uint32_t mixerIndex) {
  if (mixerIndex != 0) return 0;
  // Handles count up from 1 and a closed one is not handed out again.
  const uint32_t handle = g_nextHandle++;
  g_openHandles.insert(handle);
  return handle;
}

void CloseMixer(uint32_t handle) { g_openHandles.erase(handle); }

bool FindMixerVolumeControl(uint32_t handle, uint32_t componentType, MixerVolumeControl* out) {
  if (g_openHandles.count(handle) == 0) return false;
  for (const LineControl& l : g_lines) {
    // The first line of the requested type is returned. Types other than the two in the table give
    // false and leave out untouched.
    if (l.componentType != componentType) continue;
    *out = l.control;
    return true;
  }
  return false;
}

bool GetMixerControlValue(uint32_t handle, uint32_t controlId, uint32_t* value) {
  const LineControl* l = FindControl(handle, controlId);
  if (l == nullptr) return false;
  *value = l->value;
  return true;
}

bool SetMixerControlValue(uint32_t handle, uint32_t controlId, uint32_t value) {
  LineControl* l = FindControl(handle, controlId);
  if (l == nullptr) return false;
  const uint32_t before = l->value;
  ApplyValue(*l, value);
  // The file is written only on a real change, so setting the current value, or a value that
  // clamps to it, costs no write.
  if (l->value != before) WriteValues();
  return true;
}

void KeepMixerVolumesIn(const std::string& settingsPath) {
  g_settingsPath = settingsPath;
  SettingsStore store;
  if (!settingsPath.empty()) store.Load(settingsPath);
  for (LineControl& l : g_lines) {
    // A missing entry means full volume, and a stored 70000 is clamped to 65535.
    ApplyValue(l, store.GetDword(kMixerSettingsKey, l.settingName).value_or(l.control.maximum));
  }
}

}  // namespace platform
