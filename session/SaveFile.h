#pragma once
// The session image of a save slot as bytes, apart from the stream that
// carries it: versions 0 to 5 read, version 5 written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CSession;

namespace savefile {

inline constexpr int kVersion = 5;
// The fixed part (all but the script variables) of each version.
inline constexpr int32_t kFixedPart[kVersion + 1] = {9172, 9433, 9469, 35069, 37073, 37713};
inline constexpr int kNameBytes = 40;
inline constexpr int kVariableRecord = 42;
inline constexpr int kMaxVariables = 65535;

// The content of a save; empty (logged) when the session cannot be saved.
std::vector<uint8_t> Build(CSession& session);
// What a slot's row shows, as the save itself holds it.
struct Summary {
  std::string placeName;
  int32_t gold = 0;
  int32_t playTime = 0;
  std::array<int32_t, 6> partyIds{};
  std::array<int32_t, 6> levels{};  // as a load sets them
  int32_t partyCount = 0;
  int32_t variableCount = 0;
};
// False (logged) for a content Apply would refuse for this session; the
// session is not touched.
bool Summarize(const CSession& session, const std::vector<uint8_t>& content, Summary* summary);
// Applies a content to the session; false ("세이브 파일 이상!" logged) with
// the session unchanged when the content is refused.
bool Apply(CSession& session, const std::vector<uint8_t>& content);

}  // namespace savefile
