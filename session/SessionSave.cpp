// The session's save files.
#include "engine/FrameMgr.h"
#include "engine/Wave.h"
#include "field/PlayerStart.h"
#include "platform/DebugLog.h"
#include "platform/FileOperations.h"
#include "session/SaveFile.h"
#include "session/SaveStream.h"
#include "session/Session.h"

// Uses default file operations; the overload below accepts injected ones.
bool CSession::Save(const std::string& path) {
  platform::FileOperations files;
  return Save(path, files);
}

// An empty build returns false without opening the file. Only Close reports failure, and the sound
// plays only after a successful close.
bool CSession::Save(const std::string& path, platform::FileOperations& files) {
  const std::vector<uint8_t> content = savefile::Build(*this);
  if (content.empty()) return false;
  CSaveWriter writer(files);
  writer.Open(path);
  writer.Write(content.data(), static_cast<int32_t>(content.size()));
  if (!writer.Close()) {
    DebugLog("CSession::Save: the save was not written: " + path);
    return false;
  }
  PlayWave("세이브되었을때나오는효과음.wav");
  return true;
}

bool CSession::Load(const std::string& path) {
  std::vector<uint8_t> content;
  // Apply runs only when reading the content succeeded.
  return ReadSaveContent(path, &content) && savefile::Apply(*this, content);
}

void CSession::EnterSavedPlace() {
  // The saved x, z and facing go into g_playerStart with y fixed at -1 before the frame changes to
  // the saved place.
  g_playerStart = PlayerStart{posX, -1.0f, posZ, static_cast<float>(facing)};
  CFrameMgr::GetInstance().ChangeFrame(placeName);
}
