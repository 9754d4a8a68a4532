#include "patcher/Patcher.h"

#include <cstdlib>
#include <vector>

#include "patcher/UpdateInstall.h"
#include "platform/AppLock.h"
#include "platform/DebugLog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/SettingsStore.h"

namespace {

constexpr const char* kProductKey = "Software\\ProjectSelvarin\\Selvarin";
constexpr const char* kNotInstalled = "셀바리아가 설치되어 있지 않습니다.";
constexpr const char* kNotUpdated = "업데이트를 설치하지 못했습니다.";
constexpr const char* kUpdated = "1.13 업데이트를 완료 했습니다.";
constexpr const char* kUnfollowable = "업데이트 기록 파일을 처리할 수 없습니다.";
constexpr const char* kSettleByHand = "게임을 다시 설치한 뒤 이 파일을 지우고 업데이트를 다시 실행해 주십시오.";
constexpr const char* kSettleByWholeUpdate = "업데이트의 파일을 모두 갖추어 업데이트를 다시 실행해 주십시오.";
constexpr const char* kReadme = "readme.txt";
constexpr const char* kRunning = "업데이트가 이미 실행 중입니다.";
// The lock that one running installer holds (a lock file of the user's).
constexpr const char* kLockClass = "SelvarinPatcher";
constexpr const char* kLockTitle = "update";

// The update's files, swapped into place in this order.
const std::vector<std::string>& UpdateFiles() {
  static const std::vector<std::string> names = {"selvarin", "slvexe", "data21.pak", kReadme};
  return names;
}

// The stored "Path", or nothing when the key or the text value is missing.
bool ReadInstalledPath(const std::string& settingsFile, std::string* path) {
  platform::SettingsStore store;
  if (!store.Load(settingsFile)) return false;
  const platform::SettingsStore::Value* value = store.Find(kProductKey, "Path");
  if (value == nullptr || value->type != platform::SettingsStore::Type::String) return false;
  *path = value->text;
  return true;
}

std::function<void(const std::string&)> ExitAfterChosenStep() {
  const char* chosen = std::getenv("SLV_PATCHER_EXIT_AFTER");
  if (chosen == nullptr || *chosen == '\0') return {};
  return [chosen = std::string(chosen)](const std::string& step) {
    if (step == chosen) std::_Exit(kPatcherStepExit);
  };
}

// Held for the whole run: two installers at work on one folder would each
// move and remove what the other's journal records.
class RunLock {
 public:
  RunLock() : m_held(platform::TakeAppLock(kLockClass, kLockTitle, &m_fd)) {}
  ~RunLock() { platform::ReleaseAppLock(m_fd); }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  // False while another installer runs.
  bool Held() const { return m_held; }

 private:
  int m_fd = -1;
  bool m_held;
};

}  // namespace

PatcherHost::PatcherHost()
    : settingsFile(platform::SettingsStore::DefaultPath()),
      sourceFolder("."),
      showMessage(platform::ShowMessageBox),
      openDocument(platform::OpenWithDesktop),
      afterStep(ExitAfterChosenStep()) {}

std::string InstalledFolder(std::string path) {
  if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

int PatcherWinMain(PatcherHost& host) {
  const RunLock lock;
  if (!lock.Held()) {
    host.showMessage(kRunning, "ERROR");
    return -2;
  }
  std::string path;
  const bool stored = ReadInstalledPath(host.settingsFile, &path);
  const std::string folder = InstalledFolder(path);
  CUpdateInstall install(host.files, host.sourceFolder, folder, UpdateFiles());
  install.AfterEachStep(host.afterStep);
  // What a run ended half-way left is settled first: until then the folder
  // may lack its launcher, and nothing is installed over an open journal.
  const bool settled = !stored || install.Recover();
  const auto cannotSettle = [&](const std::string& journal, const char* remedy) {
    host.showMessage(std::string(kUnfollowable) + "\n" + journal + "\n" + remedy, "ERROR");
    return -2;
  };
  if (!install.UnfollowableJournal().empty()) return cannotSettle(install.UnfollowableJournal(), kSettleByHand);
  // Where the files to settle the folder either way are gone, only the whole
  // update can: it is installed over them, or nothing changes. The journal
  // shows the folder is the game's even when its launcher is among the
  // files gone; so does whatever lies at the launcher's backup name, where a
  // run ended between the launcher's two renames left it.
  const std::string& unsettled = install.UnsettledJournal();
  const bool launcherMoved = unsettled.empty() && install.HasBackupOf("selvarin");
  if (!stored || (unsettled.empty() && !launcherMoved && !platform::PathExists(folder + "/selvarin"))) {
    host.showMessage(kNotInstalled, "ERROR");
    return -1;
  }
  if ((!settled && unsettled.empty()) || !install.Install()) {
    // An undo that met a file the install never placed leaves it for a
    // person.
    if (!install.UnfollowableJournal().empty()) return cannotSettle(install.UnfollowableJournal(), kSettleByHand);
    // An install over it that failed puts it back once undone; where the
    // undo could not finish, there is none to name. A whole update settles
    // it, unless a file in place refuses every install.
    if (!unsettled.empty() && platform::PathExists(unsettled)) {
      return cannotSettle(unsettled, install.FolderRefused() ? kSettleByHand : kSettleByWholeUpdate);
    }
    host.showMessage(std::string(kNotUpdated) + "\n" + install.FailedName(), "ERROR");
    return -2;
  }
  // The update is in place whether or not the readme can be shown.
  if (!host.openDocument(install.InstalledPath(kReadme))) DebugLog("patcher: the readme did not open");
  host.showMessage(kUpdated, "OK");
  return 0;
}

int PatcherWinMain() {
  PatcherHost host;
  return PatcherWinMain(host);
}
