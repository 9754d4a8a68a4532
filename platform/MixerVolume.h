#pragma once
// The system mixer's volume controls: one line for the compact disc (music)
// and one for the wave output (sound effects). A line's value between its
// minimum and maximum scales what plays on it. The system keeps the values
// between runs; here they live in the process until a settings file keeps
// them.
#include <cstdint>
#include <string>

namespace platform {

// Component types of the mixer's source lines.
inline constexpr uint32_t kMixerLineCompactDisc = 4101;
inline constexpr uint32_t kMixerLineWaveOut = 4104;

struct MixerVolumeControl {
  uint32_t controlId = 0;
  uint32_t minimum = 0;
  uint32_t maximum = 0;
};

// There is one mixer, number 0. A handle is non-zero; 0 means none.
uint32_t OpenMixer(uint32_t mixerIndex);
void CloseMixer(uint32_t handle);
// The volume control of the line of a component type; false when the mixer
// has no such line or the handle is not open.
bool FindMixerVolumeControl(uint32_t handle, uint32_t componentType, MixerVolumeControl* out);
bool GetMixerControlValue(uint32_t handle, uint32_t controlId, uint32_t* value);
// Values beyond the control's range are clamped to it.
bool SetMixerControlValue(uint32_t handle, uint32_t controlId, uint32_t value);

// From now on the lines' values are the settings file's (full volume where
// it holds none, a stored value clamped to its range) and every change is
// written back to it, as the system would keep them for the next run. An
// empty path: full volume, kept in the process alone.
void KeepMixerVolumesIn(const std::string& settingsPath);
// Where the settings file keeps them.
inline constexpr const char* kMixerSettingsKey = "Mixer";

}  // namespace platform
