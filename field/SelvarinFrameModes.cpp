// The game frame's minor modes: the field menu, the menu over a still of
// the screen, the overhead map view, the scenario selection and game over.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/ActRes.h"
#include "engine/SprRes.h"
#include "engine/BitmapRes.h"
#include "engine/CdAudio.h"
#include "engine/Controller.h"
#include "engine/FrameClock.h"
#include "engine/FrameMgr.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "field/MinorModeRules.h"
#include "field/PickRegionList.h"
#include "field/QuitConfirm.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/DebugLog.h"
#include "platform/Keys.h"
#include "render/DispBmp.h"
#include "render/RC.h"
#include "render/TextureMgr.h"
#include "render/TgaTextureMgr.h"
#include "session/SaveList.h"
#include "session/Session.h"
#include "ui/Draw2d.h"
#include "ui/UIDesktop.h"
#include "ui/UIItemMode.h"
#include "ui/UILoadMode.h"
#include "ui/UIMenuModes.h"
#include "ui/UIShopMode.h"

namespace {
namespace selvarinframemodes {

// Runs the game frame's minor modes, each as an enter step that builds state and a per-frame run
// step that reads input, draws and then calls ChangeMode or switches frame. The field menu, the
// still menu and game over each delete m_pFieldMenu and build a fresh UIDesktop, drawn through
// DrawMenuFrame or DrawScreenSession; both of those end in FinishMenuFrame's popups, cursor,
// screenshot and Flip. Screen areas saved into the render context's numbered rect slots on entry
// are restored under the menu every frame and freed when F1 or F5 leave the menus. The map view
// stores the camera in m_mapViewSaved on entry and eases back to it before returning to the field.
constexpr float kMapViewHeight = 600.0f;
constexpr float kMapViewStep = 20.0f;
constexpr float kMapViewPitch = -90.0f;
// Degrees within which the camera pitch counts as back at its saved value, ending the map view's
// return.
constexpr float kPitchSettled = 0.5f;
// Count of numbered scenario title pictures that EnterScenarioSelect requests, numbered 1 to 11.
constexpr int kScenarioTitles = 11;
constexpr int kGameOverTrack = 5;
// Offsets of the game over menu inside the centred 640 x 480 area; OpenGameOverMenu adds
// g_uiOriginX and g_uiOriginY to them.
constexpr int kGameOverMenuX = 260, kGameOverMenuY = 300;

// Item ids given to the game over menu; RunGameOver compares m_lastChoice against them, with -1
// meaning nothing chosen yet.
enum GameOverChoice { kLastPlace = 0, kLoadGame = 1, kToTitle = 2 };

// Tests the high bit of the platform key state, which the modes poll on every pass they run.
bool KeyHeld(int key) { return (static_cast<uint16_t>(platform::GetKeyState(key)) & 0x8000) != 0; }

// Returns the main pad's stored state for a button, or kStateUp when no pad exists, so callers
// need no null check.
int32_t PadState(int button) {
  return g_pMainKeyPad != nullptr ? g_pMainKeyPad->m_buttons[static_cast<size_t>(button)] : kStateUp;
}

// True only when IsNewlyPressed accepts the button's stored state; a missing pad reads as
// kStateUp.
bool PadPressedOrRepeating(int button) {
  const int32_t state = PadState(button);
  return IsNewlyPressed(state);
}

// Places the 640 x 480 UI area in the middle of the view: a 1024 x 768 view gives origin (192,
// 144), and with no render context it falls back to 640 x 480, giving (0, 0).
void SetUiOrigin(const CRC* rc) {
  const int width = rc != nullptr ? rc->ViewWidth() : 640;
  const int height = rc != nullptr ? rc->ViewHeight() : 480;
  g_uiOriginX = width / 2 - 320;
  g_uiOriginY = height / 2 - 240;
}

// The four bands around the centred 640 x 480 area: above, below, left,
// right.
std::array<platform::Rect, 4> Bands(const CRC& rc) {
  // For an 800 x 600 view with origin (80, 60): above is 0..800 x 0..60, below 0..800 x 540..600,
  // left 0..80 x 60..540, right 720..800 x 60..540; at 640 x 480 all four are empty.
  const int w = rc.ViewWidth();
  const int h = rc.ViewHeight();
  const int x0 = g_uiOriginX, y0 = g_uiOriginY;
  return {platform::Rect{0, 0, w, y0}, platform::Rect{0, y0 + 480, w, h}, platform::Rect{0, y0, x0, y0 + 480},
          platform::Rect{x0 + 640, y0, w, y0 + 480}};
}

// Draws action 2, frame 0 of the system cursor at the mouse position; if either resource is
// missing or of another type the dynamic_cast yields null and nothing is drawn.
void DrawCursorAction(CRC& rc) {
  CResMgr& res = CResMgr::GetInstance();
  const auto* sprites = dynamic_cast<const CSprRes*>(res.GetRes("system\\cursors.spr"));
  const auto* actions = dynamic_cast<const CActRes*>(res.GetRes("system\\cursors.act"));
  if (sprites == nullptr || actions == nullptr) return;
  const CMouse& mouse = CMouse::GetInstance();
  rc.DrawAction(mouse.m_x, mouse.m_y, actions, sprites, 2, 0, 1.0f, 0, 0xFFFFFFFF, true);
}

// Maps m_menuKind to the page shown over the still: 1 item box, 2 party, 3 save, 4 load; any other
// kind returns null, which OpenStillMenu treats as no menu.
UIObject* NewStillPage(int kind) {
  switch (kind) {
    case 1:
      return new UIItemBoxMode;
    case 2:
      return new UIPartyMode;
    case 3:
      return new UISaveMode;
    case 4:
      return new UILoadMode;
    default:
      return nullptr;
  }
}

}  // namespace selvarinframemodes
}  // namespace

// Passes the mouse to the open menu desktop; does nothing when no desktop was built.
void CSelvarinFrame::RunMenuInput() {
  if (m_pFieldMenu == nullptr) return;
  m_pFieldMenu->TakeMouse(CMouse::GetInstance());
}

// ---- Mode 1: the field menu ----

void CSelvarinFrame::OpenFieldMenu() {
  // The origin must be set before Bands reads it, so the saved bands are the same rectangles
  // RunFieldMenuMode restores each frame.
  selvarinframemodes::SetUiOrigin(m_pRC);
  if (m_pRC != nullptr && m_pRC->LockBackBuffer()) {
    const auto bands = selvarinframemodes::Bands(*m_pRC);
    for (int i = 0; i < 4; ++i) {
      const platform::Rect& r = bands[static_cast<size_t>(i)];
      // Each band goes into slot 0..3 of the render context, so only the centre area is redrawn by
      // the menu while the bands are put back from these copies.
      m_pRC->SaveRect(i, r.left, r.top, r.right, r.bottom);
    }
    m_pRC->UnlockBackBuffer();
  }
  // Any earlier desktop is destroyed before a new one with the item page opens; the desktop itself
  // is passed as the sender of kUiOpen.
  delete m_pFieldMenu;
  m_pFieldMenu = new UIDesktop;
  m_pFieldMenu->AddChild(new UIItemMode);
  m_pFieldMenu->Notify(m_pFieldMenu, kUiOpen, 0, 0);
}

void CSelvarinFrame::RunFieldMenuMode() {
  // F1 or F5 leaves at once, freeing the saved bands and resetting the frame timer before the
  // field mode runs again.
  if (selvarinframemodes::KeyHeld(platform::VK_F1) || selvarinframemodes::KeyHeld(platform::VK_F5)) {
    if (m_pRC != nullptr) m_pRC->FreeSavedRects();
    ResetFrameTimer();
    ChangeMode(kModeField);
    return;
  }
  RunMenuInput();
  if (m_pRC != nullptr && m_pFieldMenu != nullptr) {
    CRC& rc = *m_pRC;
    if (rc.LockBackBuffer()) {
      const auto bands = selvarinframemodes::Bands(rc);
      for (int i = 0; i < 4; ++i) {
        const platform::Rect& r = bands[static_cast<size_t>(i)];
        // Restores the bands from the same slots 0..3 they were saved in, before the menu draws
        // over the centre.
        rc.RestoreRect(i, r.left, r.top, r.right, r.bottom);
      }
      rc.UnlockBackBuffer();
    }
    DrawMenuFrame();
  }
  // A menu closed by its own input returns to the field the same way as F1.
  if (m_pFieldMenu == nullptr || !m_pFieldMenu->IsOpen()) {
    ResetFrameTimer();
    ChangeMode(kModeField);
  }
}

// Draws the locked-buffer pass before the scene pass, so the scene-drawn parts of the desktop land
// on top; m_pRC and m_pFieldMenu must both be non-null.
void CSelvarinFrame::DrawMenuFrame(bool withLcdHud) {
  CRC& rc = *m_pRC;
  UIDesktop& desktop = *m_pFieldMenu;
  if (rc.LockBackBuffer()) {
    desktop.DrawLocked(&rc);
    rc.UnlockBackBuffer();
  }
  if (rc.BeginScene()) {
    desktop.Draw(&rc);
    rc.EndScene();
  }
  FinishMenuFrame(withLcdHud);
}

// Draws the scene pass first and the locked pass after it, the reverse of DrawMenuFrame; with
// overWorld the view is rendered under the desktop.
void CSelvarinFrame::DrawScreenSession(bool overWorld, bool withLcdHud) {
  CRC& rc = *m_pRC;
  UIDesktop& desktop = *m_pFieldMenu;
  if (overWorld) rc.Clear(true);
  if (rc.BeginScene()) {
    CSelvarinView* view = overWorld ? GetView() : nullptr;
    if (view != nullptr) {
      // The actors register their rectangles again as they draw.
      g_pickRegionList.Clear();
      view->Render(rc);
    }
    desktop.Draw(&rc);
    rc.EndScene();
  }
  if (rc.LockBackBuffer()) {
    desktop.DrawLocked(&rc);
    rc.UnlockBackBuffer();
  }
  FinishMenuFrame(withLcdHud);
}

// Shared tail of both menu draws: popup layers, then the optional LCD HUD and the cursor in their
// own scene, then the screenshot hook and Flip, so the cursor sits above the menu.
void CSelvarinFrame::FinishMenuFrame(bool withLcdHud) {
  CRC& rc = *m_pRC;
  UIDesktop& desktop = *m_pFieldMenu;
  if (desktop.HasPopupLayers()) desktop.DrawPopupLayers(&rc);
  if (rc.BeginScene()) {
    if (withLcdHud) DrawLcdHud();
    selvarinframemodes::DrawCursorAction(rc);
    rc.EndScene();
  }
  TakeScreenshot();
  rc.Flip();
}

// ---- Mode 7: a menu over a still of the screen ----

void CSelvarinFrame::SaveStill() {
  // Renders the current scene once and saves the whole view into slot 0, which RunGameOver
  // restores every frame as its background.
  if (m_pRC == nullptr) return;
  CRC& rc = *m_pRC;
  rc.Clear(false);
  if (rc.BeginScene()) {
    DrawScene();
    rc.EndScene();
  }
  if (rc.LockBackBuffer()) {
    rc.SaveRect(0, 0, 0, rc.ViewWidth(), rc.ViewHeight());
    rc.UnlockBackBuffer();
  }
}

void CSelvarinFrame::OpenStillMenu() {
  selvarinframemodes::SetUiOrigin(m_pRC);
  if (m_pRC != nullptr) {
    m_pRC->Clear(false);
    if (m_pRC->BeginScene()) {
      DrawScene();
      m_pRC->EndScene();
    }
    // A failed thumbnail capture is only logged; the menu still opens.
    if (m_pRC->CaptureThumbnail() < 0) DebugLog("스크린 샷 만들기 실패");
    if (m_pRC->LockBackBuffer()) {
      // Slot 0 holds the full view, so RunScreenshotMenu can restore the still under the menu each
      // frame.
      m_pRC->SaveRect(0, 0, 0, m_pRC->ViewWidth(), m_pRC->ViewHeight());
      m_pRC->UnlockBackBuffer();
    }
  }
  delete m_pFieldMenu;
  m_pFieldMenu = new UIDesktop;
  if (UIObject* page = selvarinframemodes::NewStillPage(m_menuKind)) {
    m_pFieldMenu->AddChild(page);
    // Here the sender of kUiOpen is null, unlike the field menu.
    m_pFieldMenu->Notify(nullptr, kUiOpen, 0, 0);
  } else {
    // Nothing to show and nothing to close it with: the menu is over.
    DebugLog("CSelvarinFrame :: no menu of that kind");
    m_pFieldMenu->m_open = 0;
  }
}

void CSelvarinFrame::RunScreenshotMenu() {
  // RememberPlace runs on every pass, before any exit check.
  RememberPlace();
  // Copied up front so both the F1/F5 exit and the closing menu return to the mode that opened
  // this one.
  const int back = m_prevMode;
  if (selvarinframemodes::KeyHeld(platform::VK_F1) || selvarinframemodes::KeyHeld(platform::VK_F5)) {
    if (m_pRC != nullptr) m_pRC->FreeSavedRects();
    ResetFrameTimer();
    ChangeMode(back);
    return;
  }
  RunMenuInput();
  if (m_pRC != nullptr && m_pFieldMenu != nullptr) {
    if (m_pRC->LockBackBuffer()) {
      // Restores the full-view still from slot 0 before the menu draws over it.
      m_pRC->RestoreRect(0, 0, 0, m_pRC->ViewWidth(), m_pRC->ViewHeight());
      m_pRC->UnlockBackBuffer();
    }
    // The field menu's order (locked pass first) would let these screens'
    // panels cover their own lists: they draw as the shop does.
    DrawScreenSession(/*overWorld=*/false, /*withLcdHud=*/true);
  }
  if (m_pFieldMenu == nullptr || !m_pFieldMenu->IsOpen()) {
    ResetFrameTimer();
    // A loaded game has left this frame: going back to a game over would
    // raise its picture and music over the place entered.
    if (m_running != 0) ChangeMode(back);
  }
}

// ---- Mode 8: the overhead map view ----

float CSelvarinFrame::MapViewTarget() const {
  // Distance target for the overhead camera: kMapViewHeight less the player's height, so a player
  // at y = 40 gives 600 - 40 = 560, and no player gives 600.
  const CSelvarinContext* context = GetContext();
  const CSelvarinActor* player = context != nullptr ? context->m_player : nullptr;
  return selvarinframemodes::kMapViewHeight - (player != nullptr ? player->m_pos.y : 0.0f);
}

void CSelvarinFrame::EnterMapView() {
  CSelvarinView* view = GetView();
  if (view == nullptr) return;
  // Saves yaw, distance target, pitch and step with fog 0 before any of them changes; LeaveMapView
  // puts them back.
  m_mapViewSaved = MapViewSaved{view->m_yaw, view->m_targetDistance, view->m_pitch, view->m_distanceStep, 0};
  view->m_distanceStep = selvarinframemodes::kMapViewStep;
  // Turns the camera to face north: for m_northAngle 30 the C++ remainder gives -30, moved to 330;
  // for -45 it gives 45.
  int yaw = (-m_northAngle) % 360;
  if (yaw < 0) yaw += 360;
  view->m_targetYaw = static_cast<float>(yaw);
  view->m_targetDistance = MapViewTarget();
  view->m_targetPitch = selvarinframemodes::kMapViewPitch;
  // -1 marks the map view as open; any other value means the camera is returning.
  m_mapViewPhase = -1;
  // Fog is turned off only if it was on, and fog 1 records that LeaveMapView must turn it back on.
  if (CRC::s_fogOn != 0) {
    m_mapViewSaved.fog = 1;
    if (m_pRC != nullptr) m_pRC->SetFog(false);
  }
}

void CSelvarinFrame::LeaveMapView() {
  CSelvarinView* view = GetView();
  if (view != nullptr) {
    view->m_targetYaw = m_mapViewSaved.yaw;
    view->m_targetDistance = m_mapViewSaved.targetDistance;
    view->m_targetPitch = m_mapViewSaved.pitch;
    view->m_distanceStep = m_mapViewSaved.distanceStep;
  }
  // The flag is cleared after use, so a second LeaveMapView leaves fog as it is.
  if (m_mapViewSaved.fog != 0 && m_pRC != nullptr) m_pRC->SetFog(true);
  m_mapViewSaved.fog = 0;
  // Phase 0 starts the return count, which RunMapView increments each pass until the pitch
  // settles.
  m_mapViewPhase = 0;
}

bool CSelvarinFrame::MapViewEndPressed() const {
  const CMouse& mouse = CMouse::GetInstance();
  // Any mouse button in the pressed state ends the view; otherwise pad buttons 4 or 5 passing
  // IsNewlyPressed, or a held F5, F1 or F2.
  for (const int32_t button : mouse.m_mouseButtons) {
    if (button == kStatePressed) return true;
  }
  return selvarinframemodes::PadPressedOrRepeating(4) || selvarinframemodes::PadPressedOrRepeating(5) || selvarinframemodes::KeyHeld(platform::VK_F5) ||
         selvarinframemodes::KeyHeld(platform::VK_F1) || selvarinframemodes::KeyHeld(platform::VK_F2);
}

void CSelvarinFrame::RunMapView() {
  if (selvarinframemodes::KeyHeld(platform::VK_ESCAPE) && ShowQuitConfirm() == kQuitYes) {
    CFrameMgr::GetInstance().ChangeFrame("title");
    return;
  }
  CSelvarinView* view = GetView();
  if (view == nullptr) {
    ChangeMode(kModeField);
    return;
  }
  // Leaving is accepted only while the view is open and once the camera distance has come within 1
  // of its target.
  if (m_mapViewPhase == -1 && view->m_distance >= MapViewTarget() - 1.0f && MapViewEndPressed()) {
    ResetFrameTimer();
    LeaveMapView();
  }
  // While returning, the mode ends once pitch is within 0.5 of the saved value: saved -20 and
  // current -20.4 ends it, while -21 keeps drawing.
  if (m_mapViewPhase != -1) {
    ++m_mapViewPhase;
    if (std::fabs(view->m_pitch - m_mapViewSaved.pitch) <= selvarinframemodes::kPitchSettled) {
      ChangeMode(kModeField);
      return;
    }
  }
  // The view is moved toward its targets on every pass, even when this pass draws nothing.
  view->FollowTargetWide();
  TickHudTimers();
  // When WaitNextFrame is false drawing is skipped; the input and camera steps above have already
  // run.
  if (!WaitNextFrame() || m_pRC == nullptr) return;
  CRC& rc = *m_pRC;
  rc.Clear(true);
  if (rc.BeginScene()) {
    // Pick regions are cleared before rendering, as in DrawScreenSession.
    g_pickRegionList.Clear();
    DrawSky();
    view->RenderSceneNoEffects(rc);
    DrawDebugOverlay();
    DrawLcdHud();
    rc.EndScene();
  }
  TakeScreenshot();
  rc.Flip();
}

// ---- Mode 9: the scenario selection ----

void CSelvarinFrame::EnterScenarioSelect() {
  // Requests each title picture 1..11 from the TGA manager before the first draw; the returned
  // textures are not kept here.
  CTgaTextureMgr& textures = CTgaTextureMgr::GetInstance();
  for (int i = 1; i <= selvarinframemodes::kScenarioTitles; ++i) {
    const std::string name = "scenario\\시나리오셀렉트" + std::to_string(i) + ".tga";
    textures.GetTexture(name.c_str());
  }
}

void CSelvarinFrame::RunScenarioSelect() {
  if (selvarinframemodes::KeyHeld(platform::VK_F1) || selvarinframemodes::KeyHeld(platform::VK_F5)) {
    ResetFrameTimer();
    ChangeMode(kModeField);
    return;
  }
  if (!WaitNextFrame() || m_pRC == nullptr) return;
  CRC& rc = *m_pRC;
  rc.Clear(true);
  // If BeginScene fails the pass ends without drawing or Flip.
  if (!rc.BeginScene()) return;
  // Clamped to at least 1 so the percentage division below cannot divide by zero.
  const int width = std::max(rc.ViewWidth(), 1);
  const int height = std::max(rc.ViewHeight(), 1);
  const CMouse& mouse = CMouse::GetInstance();
  // Mouse position as a percentage of the view: x 320 in a 640-wide view gives 50, which
  // ScenarioHotSpot maps together with the stage to a spot.
  const int spot = ScenarioHotSpot(mouse.m_x * 100 / width, mouse.m_y * 100 / height, m_scenarioStage);
  // Four screen tiles, drawn into slots 0..3, are named from the spot, stage and tile number;
  // missing textures are skipped.
  for (int n = 1; n <= 4; ++n) {
    const std::string tile = ScenarioTileName(spot, m_scenarioStage, n);
    if (CTexture* texture = CTextureMgr::GetInstance().GetTexture(tile.c_str(), 0)) rc.DrawScreenTexture(texture, n - 1);
  }
  ScenarioTitlePicture pictures[2];
  // Up to two title pictures for the current tick, each with its own rectangle and an alpha
  // clamped to 0..1 before drawing.
  const int count = ScenarioTitleAt(m_modeTick, width, height, pictures);
  for (int i = 0; i < count; ++i) {
    const std::string name = "scenario\\시나리오셀렉트" + std::to_string(pictures[i].number) + ".tga";
    if (CTexture* texture = CTgaTextureMgr::GetInstance().GetTexture(name.c_str())) {
      rc.DrawQuad(pictures[i].rect, texture, std::clamp(pictures[i].alpha, 0.0f, 1.0f), 0xFFFFFF, 1, 1);
    }
  }
  const std::string target = ScenarioTarget(spot, m_scenarioStage);
  // A press on a spot with a non-empty target ends the scene and switches frame, with no cursor or
  // Flip on this pass.
  if (mouse.m_mouseButtons[0] == kStatePressed && !target.empty()) {
    rc.EndScene();
    CFrameMgr::GetInstance().ChangeFrame(target);
    return;
  }
  selvarinframemodes::DrawCursorAction(rc);
  rc.EndScene();
  rc.Flip();
}

// ---- Mode 10: game over ----

void CSelvarinFrame::EnterGameOver() {
  // Clears, sets the UI origin, then SaveStill renders the scene into slot 0, all before the
  // desktop is built.
  if (m_pRC != nullptr) m_pRC->Clear(false);
  selvarinframemodes::SetUiOrigin(m_pRC);
  SaveStill();
  delete m_pFieldMenu;
  m_pFieldMenu = new UIDesktop;
  m_pFieldMenu->Notify(nullptr, kUiOpen, 0, 0);
  // -1 means no choice yet; RunGameOver acts only on 0, 1 or 2.
  m_pFieldMenu->m_lastChoice = -1;
  UIMenu& menu = m_pFieldMenu->m_popupMenu;
  menu.Clear();
  // Items take ids kLastPlace, kLoadGame and kToTitle in that order.
  menu.AddItem("마지막 장소로", selvarinframemodes::kLastPlace, 0, 0, 1);
  menu.AddItem("불러오기로", selvarinframemodes::kLoadGame, 0, 0, 1);
  menu.AddItem("타이틀 화면으로", selvarinframemodes::kToTitle, 0, 0, 1);
  // The menu opens before the picture and CD track start.
  OpenGameOverMenu();
  StartGameOverPicture();
}

// With nothing loaded the party would walk back into the fight it lost: the
// menu stays, with the load screen's own words.
void CSelvarinFrame::LoadLastPlace() {
  CSaveList saves;
  saves.ReadIndex();
  // An empty save index refuses at once, before the CD audio or the picture are touched.
  if (saves.Slots().empty()) {
    RefuseLastPlace("저장된 GAME이 없습니다");
    return;
  }
  // Audio and the game over picture are released before loading; if loading fails the picture and
  // track are started again.
  StopCdAudio();
  g_dispBmp.Release();
  // Always selects slot 0 of the index.
  saves.Select(0);
  if (!saves.Load()) {
    StartGameOverPicture();
    RefuseLastPlace("잘못된 형식의 세이브 파일입니다");
    return;
  }
  CSession::GetInstance().EnterSavedPlace();
}

// The menu opens first, so the message over it takes the input until it is
// answered.
void CSelvarinFrame::RefuseLastPlace(const char* text) {
  if (m_pFieldMenu == nullptr) return;
  // Resetting the choice to -1 keeps RunGameOver from calling LoadLastPlace again on the next
  // pass.
  m_pFieldMenu->m_lastChoice = -1;
  OpenGameOverMenu();
  ShowScreenMessage(text);
}

void CSelvarinFrame::StartGameOverPicture() {
  // The picture is held in g_dispBmp and drawn by RunGameOver once m_modeTick passes
  // kGameOverPictureTick.
  g_dispBmp.Create(dynamic_cast<const CBitmapRes*>(CResMgr::GetInstance().GetRes("GAMEOVER2.bmp")));
  PlayCdTrack(g_cdAudio.m_disc, selvarinframemodes::kGameOverTrack);
}

void CSelvarinFrame::OpenGameOverMenu() {
  if (m_pFieldMenu == nullptr) return;
  // Opens at (260, 300) inside the centred area, e.g. (452, 444) in a 1024 x 768 view, with the
  // desktop as owner.
  m_pFieldMenu->m_popupMenu.Open(g_uiOriginX + selvarinframemodes::kGameOverMenuX, g_uiOriginY + selvarinframemodes::kGameOverMenuY, m_pFieldMenu);
}

void CSelvarinFrame::RunGameOver() {
  RememberPlace();
  // m_lastChoice is set by the popup menu; -1 or a missing desktop means keep showing the screen.
  const int choice = m_pFieldMenu != nullptr ? m_pFieldMenu->m_lastChoice : -1;
  if (choice == selvarinframemodes::kToTitle || choice == selvarinframemodes::kLoadGame) {
    g_dispBmp.Release();
    if (m_pRC != nullptr) m_pRC->FreeSavedRects();
    ResetFrameTimer();
    if (choice == selvarinframemodes::kToTitle) {
      CFrameMgr::GetInstance().ChangeFrame("title");
    } else {
      // Load goes through the still menu with kind 4, the load page.
      m_menuKind = 4;
      ChangeMode(kModeStillMenu);
    }
    return;
  }
  // On refusal LoadLastPlace resets the choice to -1, so the attempt is not repeated on the next
  // pass.
  if (choice == selvarinframemodes::kLastPlace) {
    LoadLastPlace();
    return;
  }
  RunMenuInput();
  // A click beside the entries hides the menu; with no other way on it
  // opens again.
  if (m_pFieldMenu != nullptr && !m_pFieldMenu->m_popupMenu.IsShown() && m_pFieldMenu->m_lastChoice < 0) {
    OpenGameOverMenu();
  }
  if (m_pRC == nullptr || m_pFieldMenu == nullptr) return;
  CRC& rc = *m_pRC;
  if (rc.LockBackBuffer()) {
    rc.RestoreRect(0, 0, 0, rc.ViewWidth(), rc.ViewHeight());
    rc.UnlockBackBuffer();
  }
  // Draw order: saved still, half fade, the picture after kGameOverPictureTick, then a white
  // overlay whose alpha byte is white * 255 (0.5 gives 127, colour 0x7FFFFFFF), then the menu.
  rc.FadeScreen(0.5f);
  if (m_modeTick > kGameOverPictureTick) g_dispBmp.Draw();
  const float white = GameOverWhite(m_modeTick);
  if (white > 0.0f && rc.BeginScene()) {
    const uint32_t color = static_cast<uint32_t>(white * 255.0f) << 24 | 0xFFFFFF;
    rc.FillRect(platform::Rect{0, 0, rc.ViewWidth(), rc.ViewHeight()}, color, color);
    rc.EndScene();
  }
  // The game over screen draws its menu without the LCD HUD.
  DrawMenuFrame(/*withLcdHud=*/false);
}
