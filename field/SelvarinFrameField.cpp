// The field mode's tick: keys and the mouse, the world and the camera every
// pass, the scene when the frame clock allows; the mouse cursor with its
// picking, and the choice list of a dialogue.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ActRes.h"
#include "engine/Controller.h"
#include "engine/FrameClock.h"
#include "engine/FrameMgr.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "engine/TextRes.h"
#include "engine/Tokenizer.h"
#include "engine/Wave.h"
#include "field/MapEvent.h"
#include "field/PickRegionList.h"
#include "field/QuitConfirm.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/DebugLog.h"
#include "platform/Keys.h"
#include "render/3dActor.h"
#include "render/AviTexture.h"
#include "render/DispBmp.h"
#include "render/RC.h"
#include "render/TextureMgr.h"
#include "session/ClockSeconds.h"
#include "session/Session.h"
#include "ui/Draw2d.h"
#include "render/TextProbe.h"

// Runs one pass of the field mode. RunFieldMode first serves a pending UI request or the Escape,
// F2 and F5 keys, then steps the party selection, the time-attack limit, the choice box and
// message confirmation. It updates the world and camera unless a fade-out runs, and draws only
// when WaitNextFrame allows. g_uiRequest carries a menu or map request from one pass's mouse
// picking to the start of the next pass, where it becomes a mode change. The cursor kind is set by
// UpdateMouseCursor and PickUnderCursor during the update and read back by MouseCursorAction at
// draw time. A confirmed choice resumes the script at the case line FindCaseLine finds.
int32_t g_uiRequest = 0;
// Counts RunFieldMode calls, incremented first, so passes that return early are counted too.
int32_t g_fieldTick = 0;

namespace {
namespace selvarinframefield {

// The values of g_uiRequest that RunFieldMode turns into a ChangeMode call at the start of the
// next pass.
constexpr int kUiFieldMenu = 1;
constexpr int kUiMapView = 8;
// The code sent to the player through OnMessage when a message or a choice closes.
constexpr int kMessageClosed = 13;
// Values of m_messageState: ConfirmMessage acts only in the waiting state, and both waiting and
// finished show the spinning cursor.
constexpr int kMessageWaiting = 5;
constexpr int kMessageFinished = 7;
// Pixel height of one choice row, used to hit-test the mouse against the choice box.
constexpr int kChoiceRow = 20;
// m_choiceLine is reduced by this modulo to a script line: for example 10042 becomes 42, and the
// case search starts at 43.
constexpr int kChooseLineModulo = 10000;
constexpr const char* kPageSound = "대사넘길때나오는소리.wav";

// Values kept in m_cursorKind; MouseCursorAction passes most of them straight through as the
// cursor action index, so their order matters.
enum CursorKind : int32_t {
  kCursorOutward = 0,
  kCursorTalk = 1,
  kCursorUse = 2,
  kCursorFar = 3,
  kCursorPlayer = 4,
  kCursorTurn = 5,
  kCursorMessage = 6,
  kCursorPointer = 7,
};

// Tests only the high bit of the 16-bit key state, so a held key reads as down on every pass, not
// only on a new press.
bool KeyDown(int key) { return (static_cast<uint16_t>(platform::GetKeyState(key)) & 0x8000) != 0; }

// With no keypad, every button reads as up.
int32_t PadButton(int button) {
  return g_pMainKeyPad != nullptr ? g_pMainKeyPad->m_buttons[static_cast<size_t>(button)] : kStateUp;
}

bool PadPressedOrRepeating(int button) {
  const int32_t state = PadButton(button);
  return IsNewlyPressed(state);
}

// Checks buttons 4 and then 5; the first newly pressed one is rewritten as held, so the press is
// used up and a later caller in the same pass does not act on it again.
bool TakeConfirmButton() {
  for (int button : {4, 5}) {
    if (IsNewlyPressed(PadButton(button))) {
      g_pMainKeyPad->m_buttons[static_cast<size_t>(button)] = kStateHeld;
      return true;
    }
  }
  return false;
}

// The bounds are strict: a point on an edge, such as x equal to left, lies outside.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return left < x && x < right && top < y && y < bottom;
}

// Kinds 0, 3, 10 and 11 let the world update; any other transition kind pauses it.
bool FadeOutRuns(int kind) { return kind != 0 && kind != 3 && kind != 10 && kind != 11; }

// The opening fade (kind 3) shows the plain cursor as well.
bool TransitionHidesCursorKind(int kind) { return kind != 0 && kind != 10 && kind != 11; }

// The line of "case <chosen>" of the choose block that begins after `from`;
// nested blocks are passed over, and the block's "endchoose" or the end of
// the script ends the search with -1.
int FindCaseLine(const CTextRes& script, int from, int chosen) {
  // depth counts choose blocks opened after `from`; a case line matches only at depth 0. For
  // example, after the outer choose, the lines "choose", "case 1", "endchoose", "case 1" skip the
  // inner case and return the last line.
  int depth = 0;
  CTokenizer tokens;
  for (int line = from; line < script.GetCount(); ++line) {
    tokens.Tokenize(script.GetLine(line));
    // Blank lines are skipped.
    if (tokens.GetCount() == 0) continue;
    const std::string& word = tokens[0];
    if (word == "choose") {
      ++depth;
    } else if (word == "endchoose") {
      // An endchoose at depth 0 closes the block being searched, so its cases are exhausted.
      if (depth == 0) return -1;
      --depth;
    } else if (depth == 0 && word == "case" && tokens.GetCount() > 1 && tokens.GetInt(1) == chosen) {
      return line;
    }
  }
  return -1;
}

}  // namespace selvarinframefield
}  // namespace

// The press this returns true for is used up for the rest of the pass.
bool CSelvarinFrame::TakeConfirmPress() { return selvarinframefield::TakeConfirmButton(); }

// Cycles -1, 0 … count-1, then back to -1, after an out-of-range index is reset to -1. With a
// count of 3: -1→0→1→2→-1; with a count of 0 it stays -1.
void CSelvarinFrame::SelectNextMember() {
  if (m_selectedMember >= m_compassCount) m_selectedMember = -1;
  m_selectedMember = m_selectedMember + 1 < m_compassCount ? m_selectedMember + 1 : -1;
}

// The reverse cycle: with a count of 3, -1→2→1→0→-1; with a count of 0, -1 maps to count-1, which
// is -1 again.
void CSelvarinFrame::SelectPreviousMember() {
  if (m_selectedMember >= m_compassCount) m_selectedMember = -1;
  m_selectedMember = m_selectedMember == -1 ? m_compassCount - 1 : m_selectedMember - 1;
}

void CSelvarinFrame::RunFieldMode() {
  ++g_fieldTick;
  // Reset every pass; UpdateMouseCursor sets it again only while the right button drags.
  m_cameraRotating = 0;
  CSelvarinView* view = GetView();
  CSelvarinContext* context = GetContext();
  const int noMap = view != nullptr ? view->m_noMap : 0;
  const int noRotate = view != nullptr ? view->m_noRotate : 0;

  // A request stored in an earlier pass is cleared before ChangeMode, so it fires only once.
  if (g_uiRequest == selvarinframefield::kUiFieldMenu || g_uiRequest == selvarinframefield::kUiMapView) {
    const int mode = g_uiRequest;
    g_uiRequest = 0;
    ChangeMode(mode);
    return;
  }
  // On a yes, fog is switched off when the renderer has it on, before the title frame takes over.
  if (selvarinframefield::KeyDown(platform::VK_ESCAPE) && ShowQuitConfirm() == kQuitYes) {
    if (CRC::s_fogOn != 0 && m_pRC != nullptr) m_pRC->SetFog(false);
    CFrameMgr::GetInstance().ChangeFrame("title");
    return;
  }
  // F2 only stores the request; the mode changes at the start of the next pass.
  if (selvarinframefield::KeyDown(platform::VK_F2) && m_scriptBusy == 0 && m_menuAllowed != 0 && !IsMessageShowing() &&
      m_choiceCount == 0) {
    g_uiRequest = selvarinframefield::kUiFieldMenu;
    return;
  }
  // F5 changes mode at once, unlike F2.
  if (selvarinframefield::KeyDown(platform::VK_F5) && noMap == 0 && noRotate == 0 && m_compassOn != 0 && m_scriptBusy == 0) {
    ChangeMode(kModeMapView);
    return;
  }
  StepPartyKeys(noMap);
  // When the clock reaches its limit, the script runs from the line after the label, and time
  // attack is switched off even without a label, so this fires once; the rest of the pass, drawing
  // included, is skipped.
  if (g_timeAttack.m_on != 0 && g_timeAttack.m_current >= g_timeAttack.m_limit) {
    const int label = context != nullptr && context->m_script != nullptr ? context->m_script->FindLine("Frame::TimeAttack") : -1;
    if (label >= 0) RunEventScript(label + 1, "", m_scriptPosition);
    g_timeAttack.m_on = 0;
    return;
  }
  // Runs before ConfirmMessage, so a pad confirm used up by a choice cannot also confirm a
  // message.
  UpdateChoiceBox();
  ConfirmMessage();
  // During a fade-out the world, messages and timers stand still; kinds 1 and 2 still turn the
  // camera.
  if (!selvarinframefield::FadeOutRuns(m_transKind)) {
    if (context != nullptr) {
      context->Update();
      context->UpdateEffects();
      context->ProcessExtraActors();
      context->CheckMapEvents();
    }
    UpdateFieldMessage();
    TickCaptionTimer();
    TickHudTimers();
    if (view != nullptr) view->TickCamera();
  } else if ((m_transKind == 1 || m_transKind == 2) && view != nullptr) {
    view->TickCamera();
  }
  UpdateWeather();
  UpdateMouseCursor();
  // Updates run on every pass, but drawing runs only when the frame clock allows and a renderer
  // exists.
  if (!WaitNextFrame() || m_pRC == nullptr) return;
  DrawField();
}

// F3 and F4 step the selection once a press.
void CSelvarinFrame::StepPartyKeys(int noMap) {
  // A press held while stepping is not allowed leaves its latch at 0, so it steps as soon as
  // stepping becomes allowed; a latch clears only when its key is released.
  const bool allowed = noMap == 0 && m_compassOn != 0 && m_scriptBusy == 0;
  const int before = m_selectedMember;
  if (!selvarinframefield::KeyDown(platform::VK_F3)) {
    m_f3Latch = 0;
  } else if (m_f3Latch == 0 && allowed) {
    m_f3Latch = 1;
    SelectNextMember();
  }
  if (!selvarinframefield::KeyDown(platform::VK_F4)) {
    m_f4Latch = 0;
  } else if (m_f4Latch == 0 && allowed) {
    m_f4Latch = 1;
    SelectPreviousMember();
  }
  // The sound plays only on a real change, so with no compass points (the selection stays -1)
  // nothing sounds.
  if (m_selectedMember != before) PlayWave(selvarinframefield::kPageSound);
}

void CSelvarinFrame::ConfirmMessage() {
  if (m_messageState != selvarinframefield::kMessageWaiting) return;
  // A fresh left click counts as a confirm, as does a pad confirm, which TakeConfirmPress uses up.
  const bool click = CMouse::GetInstance().m_mouseButtons[0] == kStatePressed;
  if (!TakeConfirmPress() && !click) return;
  PlayWave(selvarinframefield::kPageSound);
  m_choiceSelected = 0;
  // With no pending notice, the message returns to state 2 and its line index steps back by one,
  // never below 0.
  if (m_messagePending == 0) {
    m_messageState = 2;
    m_messageTick = 0;
    m_messageLine = std::max(m_messageLine - 1, 0);
    return;
  }
  m_messageState = 0;
  m_messageTick = 0;
  // Drops the first m_messagePending characters of the text; a negative count takes none, and the
  // count is clamped to the text's size. Pending 12 over a 30-character text leaves 18.
  const size_t taken = std::min(static_cast<size_t>(std::max(m_messagePending, 0)), m_messageText.size());
  m_messageText.erase(0, taken);
  m_messagePending = 0;
  TellMessageListeners();
  const CSelvarinContext* context = GetContext();
  if (context != nullptr && context->m_player != nullptr) context->m_player->OnMessage(nullptr, selvarinframefield::kMessageClosed, 0, 0, 0);
}

void CSelvarinFrame::DrawField() {
  ComposeField();
  // Runs after the frame is composed and before Flip presents it.
  TakeScreenshot();
  m_pRC->Flip();
}

void CSelvarinFrame::ComposeField() {
  CRC& rc = *m_pRC;
  // With a display bitmap up, it replaces the background and scene and only the transition is
  // drawn over it; the pick list is then not cleared.
  if (g_dispBmp.GetSurface() != nullptr) {
    g_dispBmp.Draw();
    if (rc.BeginScene()) {
      DrawTransition();
      rc.EndScene();
    }
  } else {
    DrawBackground();
    if (rc.BeginScene()) {
      // Emptied before the scene draws, so hit regions from an earlier frame do not survive into
      // the HitTest of later passes.
      g_pickRegionList.Clear();
      DrawScene();
      DrawTransition();
      rc.EndScene();
    }
  }
  if (rc.BeginScene()) {
    DrawDebugOverlay();
    DrawScreenOverlay();
    rc.EndScene();
  }
  // HUD texts are written with the back buffer locked, between scenes; without an active HUD the
  // lock is skipped.
  if (IsHudActive() && rc.LockBackBuffer()) {
    DrawFieldHud();
    DrawHudCaptions();
    rc.UnlockBackBuffer();
  }
  if (rc.BeginScene()) {
    DrawLcdHud();
    // The spinning cursor sits 40 pixels from the right and 30 from the bottom; the mouse cursor
    // is drawn last, above all else.
    if (m_messageState == selvarinframefield::kMessageWaiting || m_messageState == selvarinframefield::kMessageFinished) {
      DrawSpinningCursor(&rc, rc.ViewWidth() - 40, rc.ViewHeight() - 30);
    }
    DrawMouseCursor();
    rc.EndScene();
  }
}

void CSelvarinFrame::DrawBackground() {
  CRC& rc = *m_pRC;
  rc.Clear(true);
  // Either all four overlay textures fill screen slots 0–3, or the fifth alone fills slot 4; with
  // neither, only the clear shows. The array must hold at least five entries.
  const bool four = std::all_of(m_overlayTextures.begin(), m_overlayTextures.begin() + 4,
                                [](const CTexture* t) { return t != nullptr; });
  if (four) {
    if (rc.BeginScene()) {
      for (int i = 0; i < 4; ++i) rc.DrawScreenTexture(m_overlayTextures[static_cast<size_t>(i)], i);
      rc.EndScene();
    }
  } else if (m_overlayTextures[4] != nullptr && rc.BeginScene()) {
    rc.DrawScreenTexture(m_overlayTextures[4], 4);
    rc.EndScene();
  }
}

void CSelvarinFrame::DrawSky() {
  const CSelvarinView* view = GetView();
  if (view == nullptr || m_pRC == nullptr) return;
  // The sky is skipped only when both noRotate and noMap are set, or when it has no name; yaw and
  // pitch scroll it.
  if (!(view->m_noRotate != 0 && view->m_noMap != 0) && !view->m_sky.empty()) {
    // A sky that does not load draws nothing rather than blank strips.
    if (CTexture* sky = CTextureMgr::GetInstance().GetTexture(view->m_sky.c_str(), 0)) {
      m_pRC->DrawScrollingTexture(view->m_yaw, view->m_pitch, sky);
    }
  }
}

void CSelvarinFrame::DrawScene() {
  const SceneProbeScope probe;
  if (m_aviOpen != 0 && m_pAvi != nullptr) {
    // The movie stands in for the scene, to its last frame.
    if (m_pAvi->FrameIndex() >= m_pAvi->FrameCount()) {
      m_pAvi->Close();
      m_aviOpen = 0;
    } else {
      m_pAvi->UpdateFrame();
      // Scale 1.0 is full opacity: white alone has alpha 0 and blends away.
      constexpr uint32_t kOpaqueWhite = 0xFF000000u | 0xFFFFFFu;
      m_pRC->DrawSplitQuad(platform::Rect{0, 0, m_pRC->ViewWidth(), m_pRC->ViewHeight()}, &m_pAvi->m_leftDecal,
                           &m_pAvi->m_rightDecal, kOpaqueWhite);
    }
    return;
  }
  CSelvarinView* view = GetView();
  if (view == nullptr) return;
  DrawSky();
  // A cut-scene shows its own actors in place of the field's.
  if (m_mode == kModeScript) {
    view->RenderMacroScene(*m_pRC);
  } else {
    view->Render(*m_pRC);
  }
  // Rain is drawn over the scene and the sky.
  DrawWeather(*m_pRC);
}

// The distance in pixels from the mouse to the player on the screen; from
// the screen centre without a player.
static float CursorDistance(const CSelvarinContext* context, int x, int y, int width, int height) {
  // For example, with no player on a 640×480 view and the mouse at (400, 300): dx 80, dy 60,
  // distance 100.
  const bool player = context != nullptr && context->m_player != nullptr;
  const int px = player ? g_leaderAnchor.x : width / 2;
  const int py = player ? g_leaderAnchor.y : height / 2;
  const float dx = static_cast<float>(x - px);
  const float dy = static_cast<float>(y - py);
  return std::sqrt(dx * dx + dy * dy);
}

void CSelvarinFrame::UpdateMouseCursor() {
  const CMouse& mouse = CMouse::GetInstance();
  const int x = mouse.m_x;
  const int y = mouse.m_y;
  const bool leftUp = mouse.m_mouseButtons[0] == kStateUp;
  const bool leftClick = mouse.m_mouseButtons[0] == kStatePressed;
  const bool rightClick = mouse.m_mouseButtons[1] == kStatePressed;
  const CSelvarinView* view = GetView();
  const int noRotate = view != nullptr ? view->m_noRotate : 0;
  const int noMap = view != nullptr ? view->m_noMap : 0;
  // Without a renderer the view is taken as 640×480.
  const int width = m_pRC != nullptr ? m_pRC->ViewWidth() : 640;
  const int height = m_pRC != nullptr ? m_pRC->ViewHeight() : 480;

  // The party box is tested first: a left click steps forward, a right click steps back (only
  // while no script is busy), and the fallbacks below are skipped.
  if (selvarinframefield::Inside(x, y, 20, 120, 105, 165) && m_compassOn != 0 && noRotate == 0) {
    m_cursorKind = selvarinframefield::kCursorPointer;
    const int before = m_selectedMember;
    if (m_scriptBusy == 0) {
      if (leftClick) SelectNextMember();
      if (rightClick) SelectPreviousMember();
    }
    if (m_selectedMember != before) PlayWave(selvarinframefield::kPageSound);
    return;
  }
  // A right press alone is a click (on the player it opens the menu); the
  // held button drags the camera round.
  if (mouse.m_mouseButtons[1] == kStateHeld && leftUp && noRotate == 0 && view != nullptr) {
    m_cameraRotating = 1;
    // The target yaw moves by one unit per pixel of horizontal mouse motion; the drag then falls
    // through to the turn cursor.
    GetView()->m_targetYaw -= static_cast<float>(mouse.m_dx);
  } else if (selvarinframefield::Inside(x, y, 34, 34, 94, 94) && noRotate == 0 && noMap == 0 && !IsMessageShowing() && m_compassOn != 0) {
    m_cursorKind = selvarinframefield::kCursorPointer;
    // The click only stores the request; the map view opens next pass.
    if (leftClick && m_scriptBusy == 0) g_uiRequest = selvarinframefield::kUiMapView;
    return;
  } else if (PickUnderCursor(x, y, CursorDistance(GetContext(), x, y, width, height), width)) {
    return;
  }
  if (m_cameraRotating != 0) {
    m_cursorKind = selvarinframefield::kCursorTurn;
  } else if (IsMessageShowing()) {
    m_cursorKind = selvarinframefield::kCursorMessage;
  } else if (m_choiceCount > 0) {
    m_cursorKind = selvarinframefield::kCursorPointer;
  }
}

// The cursor kind from what lies under the cursor; true when a click has
// asked for the field menu and the step ends there.
bool CSelvarinFrame::PickUnderCursor(int x, int y, float distance, int width) {
  const CMouse& mouse = CMouse::GetInstance();
  // Reaches scale with the view width relative to 640: at 800 wide, talkReach is 187.5 and farAway
  // 250.
  const float talkReach = static_cast<float>(width) * 150.0f / 640.0f;
  const float farAway = static_cast<float>(width) * 200.0f / 640.0f;
  CSelvarinActor* actor = nullptr;
  CSelvarin3dActor* model = nullptr;
  switch (g_pickRegionList.HitTest(x, y, &actor, &model)) {
    case 0:
      // Nothing under the cursor: far beyond farAway, otherwise outward.
      m_cursorKind = distance > farAway ? selvarinframefield::kCursorFar : selvarinframefield::kCursorOutward;
      break;
    case 1:
      // The player sign shows only while the left button is up.
      m_cursorKind = mouse.m_mouseButtons[0] != kStateUp ? selvarinframefield::kCursorOutward : selvarinframefield::kCursorPlayer;
      // A right press with the left button up asks for the menu only with no message, no choice,
      // no busy script and the menu allowed.
      if (mouse.m_mouseButtons[1] == kStatePressed && mouse.m_mouseButtons[0] == kStateUp && !IsMessageShowing() &&
          m_choiceCount == 0 && m_scriptBusy == 0 && m_menuAllowed != 0) {
        g_uiRequest = selvarinframefield::kUiFieldMenu;
        return true;
      }
      break;
    case 2:
      m_cursorKind = selvarinframefield::kCursorOutward;
      // Kinds 2 and 3 record their actor or model only within talkReach; beyond it the cursor
      // stays outward and the earlier pick is left as it was.
      if (distance < talkReach) {
        m_cursorKind = selvarinframefield::kCursorTalk;
        m_pPickedActor = actor;
      }
      break;
    case 3:
      m_cursorKind = selvarinframefield::kCursorOutward;
      if (distance < talkReach) {
        m_cursorKind = selvarinframefield::kCursorUse;
        m_pPicked3dActor = model;
      }
      break;
    default:
      m_cursorKind = selvarinframefield::kCursorOutward;
      break;
  }
  return false;
}

void CSelvarinFrame::DrawMouseCursor() {
  CResMgr& res = CResMgr::GetInstance();
  // Both resources are looked up by name on every draw; if either is missing, no cursor is drawn.
  const auto* sprites = dynamic_cast<const CSprRes*>(res.GetRes("system\\cursors.spr"));
  const auto* actions = dynamic_cast<const CActRes*>(res.GetRes("system\\cursors.act"));
  if (sprites == nullptr || actions == nullptr) return;
  const CMouse& mouse = CMouse::GetInstance();
  int angle = 0;
  const int action = MouseCursorAction(mouse.m_x, mouse.m_y, &angle);
  m_pRC->DrawAction(mouse.m_x, mouse.m_y, actions, sprites, action, 0, 1.0f, angle, 0xFFFFFFFF, true);
}

int CSelvarinFrame::MouseCursorAction(int x, int y, int* angle) const {
  *angle = 0;
  // Action 0 is shown whenever a choice is open or a transition other than 0, 10 or 11 runs.
  if (m_choiceCount > 0 || selvarinframefield::TransitionHidesCursorKind(m_transKind)) return 0;
  switch (m_cursorKind) {
    case selvarinframefield::kCursorOutward:
    case selvarinframefield::kCursorFar:
      *angle = static_cast<int>(std::atan2(static_cast<float>(y - 240), static_cast<float>(x - 320)) * 57.29579f);
      return m_cursorKind;
    case selvarinframefield::kCursorMessage:
      // Message and pointer share actions 1 and 2 with talk and use.
      return 1;
    case selvarinframefield::kCursorPointer:
      return 2;
    default:
      return m_cursorKind;
  }
}

void CSelvarinFrame::UpdateChoiceBox() {
  if (m_choiceCount <= 0) return;
  CMouse& mouse = CMouse::GetInstance();
  const int x = mouse.m_x;
  const int y = mouse.m_y;
  const int top = m_choiceY;
  // The box spans m_choiceX to its width plus 10, with rows 20 pixels high starting 5 below the
  // top: top 100 and y 147 select row (147−105)/20 = 2.
  if (m_choiceX < x && x < m_choiceX + m_choiceWidth + 10 && top + 5 < y && y < top + m_choiceCount * selvarinframefield::kChoiceRow + 3) {
    m_choiceSelected = (y - top - 5) / selvarinframefield::kChoiceRow;
    m_choiceMouseOver = 1;
  } else {
    m_choiceMouseOver = 0;
  }
  // Up and down wrap around: up from row 0 goes to the last row.
  if (selvarinframefield::PadPressedOrRepeating(kPadUp)) m_choiceSelected = m_choiceSelected > 0 ? m_choiceSelected - 1 : m_choiceCount - 1;
  if (selvarinframefield::PadPressedOrRepeating(kPadDown)) m_choiceSelected = m_choiceSelected + 1 < m_choiceCount ? m_choiceSelected + 1 : 0;
  // A click counts only while the mouse is over the box.
  const bool click = mouse.m_mouseButtons[0] == kStatePressed && m_choiceMouseOver != 0;
  if (!TakeConfirmPress() && !click) return;
  mouse.Center();
  const CSelvarinContext* context = GetContext();
  CSelvarinActor* player = context != nullptr ? context->m_player : nullptr;
  // The player gets the close message only when no villager spoke.
  if (m_pMessageVillager == nullptr && player != nullptr) player->OnMessage(nullptr, selvarinframefield::kMessageClosed, 0, 0, 0);
  // The box closes before resuming, even if no case line is found.
  m_choiceCount = 0;
  ResumeAtChoice();
}

int CSelvarinFrame::WidestChoice() const {
  if (m_pRC == nullptr) return 0;
  int widest = 0;
  // Only the first kChoiceSlots texts are measured; without a renderer the width is 0.
  for (int i = 0; i < std::min(m_choiceCount, kChoiceSlots); ++i) {
    widest = std::max(widest, m_pRC->GetTextWidth(m_choiceTexts[static_cast<size_t>(i)].c_str()));
  }
  return widest;
}

// The script goes on at the chosen "case" of the open "choose" block, with
// the subject that asked.
void CSelvarinFrame::ResumeAtChoice() {
  const CSelvarinContext* context = GetContext();
  if (context == nullptr || context->m_script == nullptr) return;
  // The search starts on the line after the choose line; the 0-based selection looks for a 1-based
  // case, so row 0 runs "case 1".
  const int from = m_choiceLine % selvarinframefield::kChooseLineModulo + 1;
  const int line = selvarinframefield::FindCaseLine(*context->m_script, from, m_choiceSelected + 1);
  if (line < 0) return;
  // The speaker is tried as villager, then event, then 3D actor, each with its own script
  // position; with none, the frame's position is used and a log line is written.
  if (m_pMessageVillager != nullptr) {
    RunEventScript(line, m_pMessageVillager->m_name, m_pMessageVillager->m_scriptStack);
  } else if (m_pMessageEvent != nullptr) {
    RunEventScript(line, m_pMessageEvent->m_name, m_pMessageEvent->m_script);
  } else if (m_pMessage3dActor != nullptr) {
    RunEventScript(line, m_pMessage3dActor->m_name, m_scriptPosition);
  } else {
    DebugLog("No Saying Actor");
    RunEventScript(line, "", m_scriptPosition);
  }
}

void CSelvarinFrame::RememberPlace() {
  CSession& session = CSession::GetInstance();
  const CSelvarinContext* context = GetContext();
  const CSelvarinView* view = GetView();
  // A map that stopped loading has no player: the last place stays.
  if (context != nullptr && context->m_player != nullptr) {
    session.placeName = m_name;
    session.posX = context->m_player->m_pos.x;
    session.posZ = context->m_player->m_pos.z;
    // The yaw is stored truncated to a whole number; without a view the facing is 0.
    session.facing = view != nullptr ? static_cast<int32_t>(view->m_yaw) : 0;
  }
  // The count runs from its start (a loaded game's start lies its play time
  // back), a wrapping clock's difference.
  session.playTime = ClockSecondsSince(session.startClock);
}
