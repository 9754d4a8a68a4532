/*
 * Runs the field game. One frame at a time is registered in s_gameFrame, so GetGameFrame and
 * GetFieldContext reach it from anywhere. Init resets play state, enters field mode and aims the
 * camera. Run then repeats RunGamePass, which reads input, applies a pending mode change, and
 * either shows the screen picture or calls the current mode's tick from s_modes. ChangeMode
 * records the previous mode, resets the mode tick and then calls the new mode's entry, so an entry
 * may change mode again, as EnterBattle does.
 */
#include "field/SelvarinFrame.h"

#include "render/AviTexture.h"

#include <algorithm>

#include "engine/AppShell.h"
#include "engine/CdAudio.h"
#include "engine/Controller.h"
#include "engine/FrameClock.h"
#include "engine/MacroRes.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "engine/TextRes.h"
#include "field/PlayerStart.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinView.h"
#include "platform/InputScript.h"
#include "platform/DebugLog.h"
#include "render/3dGround.h"
#include "render/DispBmp.h"
#include "render/RC.h"
#include "render/Texture.h"
#include "render/TextureMgr.h"
#include "render/TgaTextureMgr.h"
#include "session/ClockSeconds.h"
#include "ui/UIDesktop.h"

SLV_REGISTER_CLASS(CSelvarinFrame);

// Init reads this as the camera's starting yaw.
float g_carriedYaw = 0.0f;
TimeAttack g_timeAttack;
uint8_t g_cdReplayOff = 0;

namespace {

CSelvarinFrame* s_gameFrame = nullptr;

constexpr int kModeCount = 11;
constexpr int kPicturePeriod = 50;  // the picture slots' default period
constexpr int kBattleTurnRequest = 5;

}  // namespace

CSelvarinFrame* GetGameFrame() { return s_gameFrame; }

CSelvarinContext* GetFieldContext() { return s_gameFrame != nullptr ? s_gameFrame->GetContext() : nullptr; }

CSelvarinFrame::CSelvarinFrame() = default;

CSelvarinFrame::~CSelvarinFrame() {
  FreeOverlays();
  // Only a registration this frame owns is cleared, so a newer frame stays reachable.
  if (s_gameFrame == this) s_gameFrame = nullptr;
  // A frame deleted at quit was never exited: its live effects give the view
  // its shake back as they go, so they must go before the base frees the view.
  delete m_pContext;
  m_pContext = nullptr;
}

CSelvarinContext* CSelvarinFrame::GetContext() const { return dynamic_cast<CSelvarinContext*>(m_pContext); }

CSelvarinView* CSelvarinFrame::GetView() const { return dynamic_cast<CSelvarinView*>(m_pView); }

void CSelvarinFrame::Init() {
  g_frameClock.m_drawnFrames = 0;
  g_frameClock.m_skippedFrames = 0;
  // Every game frame begins with a fade-in from black.
  m_transStep = 0;
  m_transKind = 3;
  m_transAlphaStart = 0;
  m_transAlphaTarget = 0;
  m_transColor = 0;
  // Requests of the last visit must not fire on this one; those the map's
  // "::Init" sections make while it loads must.
  m_pendingMode = -1;
  m_scriptModeRequest = 0;
  m_pictureCounter = 0;
  m_pPicture = nullptr;
  // The map's actors run their "::Init" sections in this frame as it loads.
  s_gameFrame = this;
  C3dFrame::Init();
  ResetPlayState();
  ChangeMode(kModeField);
  ResetFrameTimer();
  CMouse::GetInstance().Center();
  CSelvarinView* view = GetView();
  if (view != nullptr) {
    view->m_yaw = g_carriedYaw;
    view->m_targetYaw = g_carriedYaw;
    m_warpYaw = g_carriedYaw;
    ReadFrameKeys();
    // Without a player (none made, or the map did not load) the camera looks
    // where the player would have stood.
    const CSelvarinContext* context = GetContext();
    const CSelvarinActor* player = context != nullptr ? context->m_player : nullptr;
    view->SetLookAt(player != nullptr ? player->m_pos : Vec3{g_playerStart.x, g_playerStart.y, g_playerStart.z});
  }
  m_choiceX = 330;
  m_choiceY = 250;
  m_choiceWidth = 0;
  // The value is 0 when the map has no "news" entry.
  m_northAngle = HasResValue("news") ? CSelvarinContext::GetResInt("news") : 0;
  s_gameFrame = this;
  m_selectedMember = -1;
  m_compassCount = 0;
  m_compassOn = 1;
  m_menuAllowed = 1;
  m_scriptBusy = 0;
  m_choiceCount = 0;
  m_cursorKind = 0;
  m_pPickedActor = nullptr;
  m_pPicked3dActor = nullptr;
  m_f3Latch = 0;
  m_f4Latch = 0;
  m_aviOpen = 0;
  g_actionMode = 0;
}

void CSelvarinFrame::ResetPlayState() {
  m_messageState = 0;
  m_messageTick = 0;
  m_messageText.clear();
  m_messagePending = 0;
  m_messageLine = 0;
  m_pMessageVillager = nullptr;
  m_pMessage3dActor = nullptr;
  m_pMessageEvent = nullptr;
  m_caption.clear();
  m_captionTimer = 0;
  m_overlayState = 0;
  m_overlayTick = 0;
  m_pCurrentBattleActor = nullptr;
  m_battlePhase = 0;
  m_turnRequest = 0;
  m_weather = 0;
  delete m_pFieldMenu;
  m_pFieldMenu = nullptr;
  m_captionTimers.fill(0);
  m_pictureSlotCounters.fill(0);
  m_pictureSlotPeriods.fill(kPicturePeriod);
  ResetHudState();
  m_choiceCount = 0;
  m_pMessageVillager = nullptr;
  m_pMessage3dActor = nullptr;
  m_pMessageEvent = nullptr;
}

void CSelvarinFrame::ReadFrameKeys() {
  CSelvarinView* view = GetView();
  // ReadFrameKeys dereferences the view without a check, which is why Init calls it only when a
  // view exists.
  view->m_noRotate = CSelvarinContext::GetResInt("norotate");
  view->m_noMap = CSelvarinContext::GetResInt("nomap");
  view->m_waterSet = CSelvarinContext::GetResInt("waterset");
  view->m_waveWater = CSelvarinContext::GetResInt("wavewater");
  view->m_extendClip = CSelvarinContext::GetResInt("extendclip");
  view->m_sky = GetResValue("sky");
}

void CSelvarinFrame::Run() {
  StartRun();
  while (m_running != 0 && g_quitRequested == 0) RunGamePass();
}

void CSelvarinFrame::StartRun() {
  StartScript();
  // A track remembered from before resumes as the frame starts.
  if (g_cdAudio.m_disc != -1 && g_cdAudio.m_track != -1) {
    const int disc = g_cdAudio.m_disc;
    const int track = g_cdAudio.m_track;
    FindGameDisc(disc);
    PlayCdTrack(disc, track);
  }
}

void CSelvarinFrame::StartScript() {
  if (HasResValue("startmacro")) {
    m_pMacro = dynamic_cast<CMacroRes*>(CResMgr::GetInstance().GetResStr(GetResValue("startmacro")));
    // The macro plays through script mode, which the first game pass enters; no "Frame::Init"
    // section runs in this case.
    m_pendingMode = kModeScript;
    return;
  }
  m_pMacro = nullptr;
  const CSelvarinContext* context = GetContext();
  if (context == nullptr || context->m_script == nullptr) return;
  const int label = context->m_script->FindLine("Frame::Init");
  // Running starts from the line after the label.
  if (label >= 0) RunEventScript(label + 1, "", m_scriptPosition);
}

void CSelvarinFrame::RunGamePass() {
  KeepMusicGoing();
  PumpMessages();
  CMouse::GetInstance().Read();
  CControllerList::GetInstance().Update();
  // A pending change goes through ChangeMode and its entry action. A script request below only
  // sets m_mode, with no entry call and no reset of m_modeTick.
  if (m_pendingMode != -1) {
    ChangeMode(m_pendingMode);
    m_pendingMode = -1;
  }
  if (m_scriptModeRequest != 0) {
    m_scriptModeRequest = 0;
    m_mode = kModeScript;
  }
  // Counters of 1 and above 2 show the picture; 0 and the resting 2 let the mode run.
  if (m_pictureCounter > 2 || m_pictureCounter == 1) {
    ShowScreenPicture();
  } else {
    RunModeTick();
  }
  ++m_modeTick;
  // The clock stops being sampled once m_current reaches the limit.
  if (g_timeAttack.m_on != 0 && g_timeAttack.m_limit > g_timeAttack.m_current) {
    g_timeAttack.m_current = GetClockSeconds();
  }
}

void CSelvarinFrame::KeepMusicGoing() {
  if (g_cdReplayOff != 0) return;
  // When PollCdAudio reports true, the music is left alone.
  if (PollCdAudio()) return;
  const int disc = g_cdAudio.m_disc;
  const int track = g_cdAudio.m_track;
  StopCdAudio();
  // Nothing to replay once the track is forgotten.
  if (track == -1) return;
  FindGameDisc(disc);
  PlayCdTrack(disc, track);
}

// From 300 the picture fades in from white over 50 passes, holds, and fades
// back to white down to 3; it then rests at 2 and the mode runs again. Only a
// counter set to 1 ends it in white and frees the screen bitmap.
void CSelvarinFrame::ShowScreenPicture() {
  if (m_pictureCounter == 1) {
    if (m_pRC != nullptr && m_pRC->BeginScene()) {
      m_pRC->FillRect(platform::Rect{0, 0, m_pRC->ViewWidth(), m_pRC->ViewHeight()}, 0xFFFFFFFF, 0xFFFFFFFF);
      m_pRC->EndScene();
    }
    g_dispBmp.Release();
    if (m_pRC != nullptr) m_pRC->Flip();
    m_pictureCounter = 0;
    return;
  }
  float visible = 1.0f;
  // For counter 25, visible is 0.5, and the white wash gets alpha (1 − 0.5) × 255 = 127.
  if (m_pictureCounter < 50) visible = static_cast<float>(m_pictureCounter) * 0.02f;
  // The fade-out counts from kPictureStart, mirroring the fade-in.
  if (m_pictureCounter > 250) visible = static_cast<float>(kPictureStart - m_pictureCounter) * 0.02f;
  visible = std::clamp(visible, 0.0f, 1.0f);
  g_dispBmp.Draw();
  if (m_pRC != nullptr) {
    if (m_pRC->BeginScene()) {
      // Alpha sits in the top byte over plain white, so a fully visible picture gets a transparent
      // wash.
      const uint32_t white = static_cast<uint32_t>((1.0f - visible) * 255.0f) << 24 | 0xFFFFFF;
      m_pRC->FillRect(platform::Rect{0, 0, m_pRC->ViewWidth(), m_pRC->ViewHeight()}, white, white);
      m_pRC->EndScene();
    }
    m_pRC->Flip();
  }
  // The picture pointer is dropped at 3, just before the counter reaches its resting 2.
  if (m_pictureCounter == 3) m_pPicture = nullptr;
  --m_pictureCounter;
}

// The table is indexed by mode number, so entries must follow the mode constants' order and number
// kModeCount. Slot 5 has neither action, so entering it runs nothing and its ticks do nothing.
const CSelvarinFrame::ModeActions CSelvarinFrame::s_modes[kModeCount] = {
    {&CSelvarinFrame::EnterField, &CSelvarinFrame::RunFieldMode},
    {&CSelvarinFrame::OpenFieldMenu, &CSelvarinFrame::RunFieldMenuMode},
    {&CSelvarinFrame::EnterBattle, &CSelvarinFrame::RunBattle},
    {&CSelvarinFrame::DimScreen, &CSelvarinFrame::ShowBattleResult},
    {&CSelvarinFrame::EnterShopMode, &CSelvarinFrame::RunShopMode},
    {nullptr, nullptr},
    {&CSelvarinFrame::EnterScriptMode, &CSelvarinFrame::RunMacroScript},
    {&CSelvarinFrame::OpenStillMenu, &CSelvarinFrame::RunScreenshotMenu},
    {&CSelvarinFrame::EnterMapView, &CSelvarinFrame::RunMapView},
    {&CSelvarinFrame::EnterScenarioSelect, &CSelvarinFrame::RunScenarioSelect},
    {&CSelvarinFrame::EnterGameOver, &CSelvarinFrame::RunGameOver},
};

void CSelvarinFrame::RunModeTick() {
  // An out-of-range mode only logs, and nothing runs that pass.
  if (m_mode < 0 || m_mode >= kModeCount) {
    DebugLog("oops");
    return;
  }
  if (const auto tick = s_modes[m_mode].tick) (this->*tick)();
}

void CSelvarinFrame::ChangeMode(int mode) {
  m_prevMode = m_mode;
  m_mode = mode;
  m_modeTick = 0;
  if (mode >= 0 && mode < kModeCount) {
    if (const auto entry = s_modes[mode].entry) (this->*entry)();
  }
  // Every change re-centres the pointer and clears button state, so a button held across the
  // change reads as up until its next record.
  CMouse::GetInstance().Center();
}

void CSelvarinFrame::EnterField() {
  delete m_pFieldMenu;
  m_pFieldMenu = nullptr;
  CSelvarinView* view = GetView();
  const CSelvarinContext* context = GetContext();
  if (view != nullptr) view->m_pFollow = context != nullptr ? context->m_player : nullptr;
}

void CSelvarinFrame::EnterBattle() {
  m_battleResult = BattleResult{};
  platform::MarkScriptAnchor("battle");
  CSelvarinContext* context = GetContext();
  ResetBattleScript();
  if (context != nullptr) context->SetupBattle(m_battleSet, m_battleCenterX, m_battleCenterZ);
  ResetFrameTimer();
  m_turnRequest = kBattleTurnRequest;
  // The opening pause; the opening fade runs over its ticks.
  m_battlePhase = 5;
  m_phaseTick = 0;
  m_battleTick = 0;
  m_command = -1;
  m_commandActor = nullptr;
  m_lookTarget = nullptr;
  m_lastEnemyTarget = nullptr;
  m_lastAllyTarget = nullptr;
  m_battleCounter = m_hitShown = m_hitTicks = 0;
  BuildTargetList(0);
  m_pCurrentBattleActor = nullptr;
  // The first battle object acts first.
  if (context != nullptr && !context->m_battleObjects.empty()) m_pCurrentBattleActor = context->m_battleObjects.front();
  // A battle against nobody (no enemy could be made) is over before it
  // began, as is one without anybody to act: play goes back to where it
  // was.
  if (m_pCurrentBattleActor != nullptr && context != nullptr && !context->m_battleEnemies.empty()) return;
  if (context != nullptr) context->ReturnFromBattle();
  RestoreBattleCamera();
  const int back = m_prevMode;
  // Play returns to the mode before the battle, unless it was out of range or the battle itself,
  // in which case it returns to the field. This nested ChangeMode leaves m_prevMode at the battle
  // mode.
  ChangeMode(back >= 0 && back < kModeCount && back != kModeBattle ? back : kModeField);
}

void CSelvarinFrame::EnterScriptMode() {
  m_macroFrame = 0;
  m_macroPause = 0;
  CSelvarinContext* context = GetContext();
  if (m_pMacro == nullptr) {
    // The runner ends the mode.
    DebugLog("CSelvarinFrame :: no macro to play");
  } else if (context != nullptr) {
    context->BindMacroActors(m_pMacro);
  }
  StartMacro();
  ResetFrameTimer();
}

void CSelvarinFrame::Exit() {
  // The movie closes before the base frame exits.
  if (m_aviOpen != 0 && m_pAvi != nullptr) m_pAvi->Close();
  m_aviOpen = 0;
  C3dFrame::Exit();
  FreeOverlays();
  delete m_pFieldMenu;
  m_pFieldMenu = nullptr;
  m_speechCaptions.clear();
  // Loaded resources and unused textures are dropped only after the base Exit.
  CResMgr::GetInstance().Purge();
  CTextureMgr::GetInstance().PurgeUnused();
  CTgaTextureMgr::GetInstance().PurgeUnused();
}

void CSelvarinFrame::FreeOverlays() {
  // Each slot is nulled after delete, so the destructor's second call frees nothing twice.
  for (CTexture*& texture : m_overlayTextures) {
    delete texture;
    texture = nullptr;
  }
}

void CSelvarinFrame::PlayAvi(const std::string& file) {
  // The player is made on first use and kept for later movies.
  if (m_pAvi == nullptr) m_pAvi = std::make_unique<CAviTexture>();
  // Files are looked up under "movie\". On a failed open the movie is not started and m_aviOpen
  // keeps its value.
  if (!m_pAvi->Open(("movie\\" + file).c_str())) return;
  m_pAvi->Start();
  m_aviOpen = 1;
}
