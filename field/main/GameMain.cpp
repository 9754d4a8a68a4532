/*
 * Starts the game and shuts it down. WinMain seeds the random sequence and sets the scripted-run
 * hooks, then makes the window. It registers the pack files found in the program's folder and
 * calls LoadRegistrySettings, which fills g_videoSetup and creates the sound and display devices.
 * It then loads the fonts and mouse and calls RunGame, which loads the data tables, registers the
 * frames and runs them from "logo". Last, the ShutdownSteps list runs in order. g_videoSetup is
 * shared state: later steps read it, such as whether the shared decal is created at start-up and
 * released at shutdown.
 */
#include "field/main/GameMain.h"

#include <cstdio>

#include "engine/AppShell.h"
#include "engine/CdAudio.h"
#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/FrameClock.h"
#include "engine/FrameMgr.h"
#include "engine/Mouse.h"
#include "engine/PackFile.h"
#include "engine/ResMgr.h"
#include "engine/SoundDevice.h"
#include "engine/TextRes.h"
#include "field/LogoFrame.h"
#include "field/MovieFrame.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "field/WorldMapFrame.h"
#include "field/WorldMapList.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/MixerVolume.h"
#include "platform/PassClock.h"
#include "platform/Random.h"
#include "platform/ScriptedScreenshot.h"
#include "platform/SettingsStore.h"
#include "render/3dContext.h"
#include "render/3dDevice.h"
#include "render/3dView.h"
#include "render/Decal.h"
#include "render/DispBmp.h"
#include "render/Font.h"
#include "render/RC.h"
#include "render/SprDevice.h"
#include "render/Texture.h"
#include "render/TextProbe.h"
#include "render/TextureMgr.h"
#include "render/TgaTextureMgr.h"
#include "session/DataTables.h"
#include "session/Session.h"
#include "ui/BattleMenuSet.h"
#include "ui/ShopList.h"
#include "field/TitleFrame.h"

VideoSetup g_videoSetup;

namespace {

// The setup message shown when the settings store lacks the game's keys.
constexpr const char* kSetupMessage = "게임을 실행하기 전에 환경설정을 먼저 해주세요.";

void Fail(std::string* failure, const char* reason) {
  // A null `failure` is allowed; the reason is then dropped.
  if (failure != nullptr) *failure = reason;
}

// The settings other parts of the game read, copied into their own switches.
void PublishSettings(const VideoSetup& s) {
  g_zBufferSort = static_cast<int32_t>(s.zBufferSort);
  g_wFogRender = static_cast<int32_t>(s.wFogRender);
  g_isLowResTexture = static_cast<int32_t>(s.isLowResTexture);
  g_isLowResSprite = static_cast<int32_t>(s.isLowResSprite);
  g_useCompressedTexture = static_cast<int32_t>(s.useCompressedTexture);
  g_singleDecal = static_cast<int32_t>(s.SingleDecal);
  // The store keeps whether filtering is on; the renderer whether it is off.
  g_texturePointSampling = 1 - static_cast<int32_t>(s.Filtering);
  g_spritePointSampling = 1 - static_cast<int32_t>(s.SprFiltering);
  // A nonzero shift becomes a half-texel offset; zero leaves no offset.
  g_texelShift = s.TexelShift != 0 ? 0.5f : 0.0f;
}

platform::Guid GuidOf(const std::array<uint8_t, 16>& bytes) { return platform::Guid{bytes}; }

}  // namespace

// Takes the program path as the first token of the command line and returns its folder, keeping
// the trailing separator. For example, "\"C:\\Games\\slv.exe\" -w" gives "C:\\Games\\". An
// unquoted "slv.exe -w" has no separator and gives an empty string, so packs are then looked up by
// bare name.
std::string ProgramFolderFromCommandLine(const std::string& commandLine) {
  std::string path;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const size_t close = commandLine.find('"', 1);
    // `close - 1` is the length from just after the opening quote. With no closing quote, the rest
    // of the line is taken.
    path = commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    path = commandLine.substr(0, commandLine.find_first_of(" \t"));
  }
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void RegisterGamePacks(const std::string& folder) {
  // data.pak is registered without an existence check. The numbered packs after it are registered
  // only if present.
  RegisterPack(folder + "data.pak");
  // Each number from 20 to 99 is checked on its own, so gaps such as data20 and data22 without
  // data21 still register both. Packs are registered in ascending order.
  for (int n = 20; n <= 99; ++n) {
    const std::string name = folder + "data" + std::to_string(n) + ".pak";
    if (platform::PathExists(name)) RegisterPack(name);
  }
}

bool LoadRegistrySettings(std::string* failure) {
  platform::SettingsStore store;
  const std::string settings = platform::SettingsStore::DefaultPath();
  store.Load(settings);
  // The volumes the options page set in an earlier run come back.
  platform::KeepMixerVolumesIn(settings);
  const std::string product = kProductKey;
  // The product key and both its subkeys must all exist; any one missing stops the start-up with
  // the setup message.
  if (!store.HasKey(product) || !store.HasKey(product + "\\Video Setup") ||
      !store.HasKey(product + "\\Sound Setup")) {
    platform::ShowMessageBox(kSetupMessage, "");
    Fail(failure, "the game's settings are missing: run the launcher's set-up first");
    return false;
  }
  g_videoSetup.Load(store, kProductKeyPath);

  // g_soundEnabled is set before InitDirectSound runs.
  g_soundEnabled = static_cast<int32_t>(g_videoSetup.UseSound);
  if (!InitDirectSound()) {
    DebugLog("Audio System Init Failed");
    Fail(failure, "the sound device could not be created");
    return false;
  }
  // Published only after the sound device exists, so a sound failure leaves the renderer switches
  // unset.
  PublishSettings(g_videoSetup);

  platform::DisplayMode mode;
  mode.width = static_cast<int>(g_videoSetup.Width);
  mode.height = static_cast<int>(g_videoSetup.Height);
  mode.bitCount = static_cast<int>(g_videoSetup.BitPerPixel);
  const platform::Guid driver = GuidOf(g_videoSetup.GuidDriver);
  const platform::Guid device = GuidOf(g_videoSetup.GuidDevice);
  // 7 and 6 differ only in the lowest bit, which is set only in full-screen mode.
  const uint32_t flags = g_videoSetup.isFullScreenMode != 0 ? 7 : 6;
  if (platform::Failed(g_3dDevice.Create(g_hWnd, &driver, &device, &mode, flags))) {
    DebugLog("Cannot init d3d!");
    Fail(failure, "the display device could not be created");
    return false;
  }
  return true;
}

void RunGame() {
  // The key pad and data tables are loaded before the frames are registered.
  g_pMainKeyPad = CControllerList::GetInstance().AddKeyPad();
  CResMgr::GetInstance().LoadGlobalIni("global.ini");
  CMagicMgr::GetInstance().Load("diary/magic.txt");
  CSkillMgr::GetInstance().Load("diary/skill.txt");
  CMonsterMgr::GetInstance().Load("diary/monster.txt");
  CItemMgr::GetInstance().Load("diary/item.txt");

  CFrameMgr& frames = CFrameMgr::GetInstance();
  // "village" is registered but not created here. It is only made the default frame type below.
  frames.RegisterFrame<CSelvarinFrame, CSelvarinView, CSelvarinContext>("village");
  frames.RegisterFrame<CTitleFrame, C3dView, C3dContext>("title");
  frames.RegisterFrame<CLogoFrame, C3dView, C3dContext>("logo");
  frames.RegisterFrame<CMovieFrame, C3dView, C3dContext>("movie");
  frames.RegisterFrame<CWorldMapFrame, C3dView, C3dContext>("worldmap");
  for (const char* name : {"title", "worldmap", "logo", "movie"}) frames.CreateFrame(name, name);
  frames.SetDefaultFrameType("village");

  CScrapMgr::GetInstance().Load("diary/");
  // CScrapMgr's load may change the resource directory, so it is set back to the data root before
  // the text files load.
  SetResDirectory("\\");
  g_shopText.Load("shop.txt");
  g_libraryText.Load("library.txt");
  CSession::GetInstance().Init();
  CSession::GetInstance().ApplyKeyLayout();
  CBattleMenuSet::GetInstance().Build();
  WorldMapList::GetInstance().Load("worldmap.txt");
  WorldMapList::GetInstance().ResetCurrent();

  // Control stays with the frame manager from the logo frame on. The steps below run once Run
  // returns.
  frames.Run("logo");

  CItemMgr::GetInstance().Free();
  CMagicMgr::GetInstance().Free();
  CSkillMgr::GetInstance().Free();
  CMonsterMgr::GetInstance().Free();
  CBattleMenuSet::GetInstance().Destroy();
  // The frames are destroyed after the data tables and battle menus are freed.
  frames.DestroyAll();
}

// Named steps that WinMain runs in the listed order. The texture managers let go before the 3D
// device, and the window goes last.
std::vector<ShutdownStep> ShutdownSteps() {
  return {
      {"StopCdAudio", [] { StopCdAudio(); }},
      {"CDispBmp::Release", [] { g_dispBmp.Release(); }},
      {"CResMgr::UnloadAll", [] { CResMgr::GetInstance().UnloadAll(); }},
      {"CDecal::Release", [] {
         // The shared decal is released only when SingleDecal is set, matching the Create in
         // WinMain under the same test.
         if (g_videoSetup.SingleDecal != 0) g_sharedDecal.Release();
       }},
      {"CTextureMgr::ReleaseAll", [] { CTextureMgr::GetInstance().ReleaseAll(); }},
      {"CTgaTextureMgr::ReleaseAll", [] { CTgaTextureMgr::GetInstance().ReleaseAll(); }},
      {"C3dDevice::Release", [] { g_3dDevice.Release(); }},
      {"ReleaseDirectSound", [] { ReleaseDirectSound(); }},
      {"CMouse::Release", [] { CMouse::GetInstance().Release(); }},
      {"DestroyMainWindow", [] { DestroyMainWindow(); }},
  };
}

int WinMain(void* instance, const std::string& commandLine, int showCommand) {
  // Sprite characters draw a number as they are made, their prototypes too:
  // the game's sequence starts from the seed here, however many there are.
  platform::Srand(1);
  // A scripted run's time goes by passes, not by how fast the machine is.
  platform::UsePassClockForScriptedRun();
  platform::EnableScriptedScreenshots();
  EnableScriptedTextCheck();
  if (!CreateMainWindow(instance, showCommand)) {
    std::fprintf(stderr, "slvexe: the game window could not be made (is another copy running?)\n");
    // Exits with 1 before any pack or setting is loaded.
    return 1;
  }
  RegisterGamePacks(ProgramFolderFromCommandLine(commandLine));
  std::string failure;
  if (!LoadRegistrySettings(&failure)) {
    std::fprintf(stderr, "slvexe: %s\n", failure.c_str());
    // The reason set by LoadRegistrySettings is printed. The message box is shown only for missing
    // keys.
    return 1;
  }
  // One 256 by 256 decal shared by all users, made only when the setting asks for it.
  if (g_videoSetup.SingleDecal != 0) g_sharedDecal.Create(256, 256, -1);
  // Every resource path is rooted in the data folder already: its base is
  // the data path.
  SetResDirectory("\\");
  SetFrameRate(60);
  // Headless runs draw the passes their screenshots name.
  if (const int32_t skip = platform::FrameSkipOverride(); skip >= 0) SetFrameSkip(static_cast<uint32_t>(skip));
  LoadHangulFont("font\\slvfont1.dat");
  LoadHanjaFont("slvfonth.dat");
  LoadAsciiFont("slvfonte.dat");
  platform::FocusAppWindow(g_hWnd);
  platform::ShowSystemCursor(false);
  CMouse::GetInstance().Init();
  RunGame();
  // Runs only after RunGame returns normally. The early returns above skip every step.
  for (const ShutdownStep& step : ShutdownSteps()) step.run();
  return 0;
}
