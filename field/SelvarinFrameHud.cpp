// What the frame draws over the field: the message window and the caption
// frames, the compass, the screen overlays and picture slots, the HUD texts,
// the action-mode sign and the time-attack clock, and the rain.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ActRes.h"
#include "engine/BitmapRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "field/SysexCrowd.h"
#include "platform/Surface.h"
#include "render/RC.h"
#include "render/Texture.h"
#include "render/TgaTextureMgr.h"
#include "script/ScriptPosition.h"
#include "session/ItemMgr.h"
#include "session/Session.h"
#include "ui/Draw2d.h"

namespace {
namespace selvarinframehud {

// Draws what lies over the field scene, in the passes ComposeField makes. DrawDebugOverlay and
// DrawScreenOverlay draw frames and pictures inside a scene. DrawFieldHud and DrawHudCaptions then
// write the texts into the locked back buffer, and DrawLcdHud adds the action-mode sign and the
// time-attack digits; DrawWeather is called from DrawScene. Frames and their texts share anchor
// helpers (CaptionAnchor, SpeechAnchor, Tiles), so each text lands inside its frame. DrawCompass,
// DrawPictureSlots and DrawActionModeSign also advance fade, blink and animation state, so they
// step once per drawn frame.
constexpr uint32_t kFrameColor = 0xCCFFFFFF;
constexpr int kWhite = 255;
// Frame widths are counted in 40-pixel tiles.
constexpr int kTile = 40;
// The message state in which the window shows only while a notice is pending.
constexpr int kClosing = 4;
// Degrees per radian.
constexpr float kRadians = 57.29579f;
constexpr int kNoticeIconShift = 15;
constexpr int kNoticeIconWidth = 24;  // the item pictures' size
constexpr int kNoticeIconDrop = 5;   // above the text's top, to centre it on the line
constexpr int kMessageWindowTop = 128;  // the window frame's top edge, up from the screen's bottom

// The speaker's portrait: the picture of the party character whose name the
// speaker line holds, by its English name as the battle shows it; anyone
// else's under the speaker line itself.
std::string PortraitName(const std::string& speaker) {
  for (const PlayerData& player : CSession::GetInstance().players) {
    // Players with an empty English name are skipped and fall through to the speaker line itself.
    if (!player.engname.empty() && player.name == speaker) return PortraitFileName(player.engname);
  }
  return PortraitFileName(speaker);
}

// Rounds up: 80 pixels is 2 tiles, 81 is 3, and 0 is 0.
int Tiles(int width) { return (width + kTile - 1) / kTile; }

// Truncates, then wraps into 0–359: -30.7 becomes -30 and then 330; 725 becomes 5.
int Degrees(float angle) {
  const int whole = static_cast<int>(angle) % 360;
  return whole < 0 ? whole + 360 : whole;
}

struct Animation {
  const CActRes* actions = nullptr;
  const CSprRes* sprites = nullptr;
  // Both parts must load; a missing one skips the whole drawing.
  bool Loaded() const { return actions != nullptr && sprites != nullptr; }
};

Animation LoadAnimation(const char* act, const char* spr) {
  CResMgr& res = CResMgr::GetInstance();
  // dynamic_cast gives null when a resource is absent or of another type.
  return {dynamic_cast<const CActRes*>(res.GetRes(act)), dynamic_cast<const CSprRes*>(res.GetRes(spr))};
}

struct ScreenPoint {
  int x = 0, y = 0;
};

}  // namespace selvarinframehud
}  // namespace

// Where caption i sits on a screen: its anchor for a text this wide.
static selvarinframehud::ScreenPoint CaptionAnchor(int i, int width, int height, int textWidth) {
  // Slots 0–2 sit at 50/480 of the height and slots 3–5 at 350/480; i % 3 chooses left, centre or
  // right, with side margins of 50/640 of the width and 40 pixels of padding. At 640×480, slot 5
  // with a 100-pixel text is at (450, 350).
  const int w = textWidth + 40;
  const int y = height * (i < 3 ? 50 : 350) / 480;
  const int side = width * 50 / 640;
  switch (i % 3) {
    case 0:
      return {side, y};
    case 1:
      return {width / 2 - w / 2, y};
    default:
      return {width - side - w, y};
  }
}

// A speech caption's anchor, kept on the screen.
static selvarinframehud::ScreenPoint SpeechAnchor(const CSysexCrowd& caption, int width, int height, int textWidth) {
  const int x = caption.m_screenX - (textWidth + 40) / 2;
  // Centred on the caption's screen point, with x held within [15, width−text−45] and y within
  // [40, height−40]; the lower bound wins when the text is too wide, so a 600-pixel text on a 640
  // view sits at x 15.
  return {std::max(15, std::min(x, width - textWidth - 45)), std::max(40, std::min(caption.m_screenY, height - 40))};
}

bool CSelvarinFrame::IsHudActive() const {
  // When this is false, ComposeField does not lock the back buffer and no HUD text is drawn.
  if (m_overlayState > 0 || m_captionTimer > 0 || !m_speechCaptions.empty() || m_messagePending != 0) return true;
  for (const int32_t timer : m_captionTimers) {
    if (timer > 0) return true;
  }
  return (m_messageState >= 2 && m_messageState != selvarinframehud::kClosing) || m_choiceCount > 0 || m_compassOn != 0;
}

bool CSelvarinFrame::CompassWanted() const {
  const CSelvarinView* view = GetView();
  // Only in field or map view, with no transition, and with a view that rotates (or no view).
  return m_compassOn != 0 && (m_mode == kModeField || m_mode == kModeMapView) && m_transKind == 0 &&
         (view == nullptr || view->m_noRotate == 0);
}

// The selected compass point, or null while none (or a stale one) is.
const CompassPoint* CSelvarinFrame::SelectedPoint() const {
  // The index is checked against both the point count and the array's size.
  if (m_selectedMember < 0 || m_selectedMember >= m_compassCount || m_selectedMember >= kCompassPoints) return nullptr;
  return &m_compassPoints[static_cast<size_t>(m_selectedMember)];
}

void CSelvarinFrame::DrawHudCaptions() {
  CRC& rc = *m_pRC;
  for (int i = 0; i < 6; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (m_captionTimers[slot] <= 0) continue;
    const char* text = m_captionTexts[slot].c_str();
    const selvarinframehud::ScreenPoint at = CaptionAnchor(i, rc.ViewWidth(), rc.ViewHeight(), rc.GetTextWidth(text));
    // Each text sits 20 right of and 19 above the anchor where DrawScreenOverlay draws its frame.
    rc.DrawText2(at.x + 20, at.y - 19, text, false, selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
  }
  for (const CSysexCrowd* caption : m_speechCaptions) {
    const char* text = caption->m_text.c_str();
    const selvarinframehud::ScreenPoint at = SpeechAnchor(*caption, rc.ViewWidth(), rc.ViewHeight(), rc.GetTextWidth(text));
    rc.DrawText2(at.x + 20, at.y - 19, text, false, selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
  }
}

void CSelvarinFrame::DrawScreenOverlay() {
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth();
  const int height = rc.ViewHeight();
  const int cx = width / 2;
  CTgaTextureMgr& tga = CTgaTextureMgr::GetInstance();
  // State 1 covers the screen with a plain white quad.
  if (m_overlayState == 1) rc.DrawQuad({0, 0, width, height}, nullptr, 1.0f, 0xFFFFFF, 1, 1);
  if (m_overlayState == 2) {
    // Transition kind 2 holds the pictures at full alpha.
    const float alpha = m_transKind == 2 ? 1.0f : OverlayAlpha(m_overlayTick, m_overlayLength);
    platform::Rect first{cx - 251, height - 140, cx + 5, height - 12};
    platform::Rect second{cx, height - 140, cx + 256, height - 12};
    // Layouts 1 and above 2 move the 256-pixel pair to the right edge, at top 64 for layout 1 or
    // 96 above the bottom otherwise; layouts 0 and 2 keep them centred near the bottom.
    if (m_overlayLayout == 1 || m_overlayLayout > 2) {
      const int top = m_overlayLayout == 1 ? 64 : height - 96;
      first = {width - 531, top, width - 275, top + 64};
      second = {width - 275, top, width - 19, top + 64};
    }
    if (CTexture* t = tga.GetTexture(m_overlayPictures[0].c_str())) rc.DrawQuad(first, t, alpha, 0xFFFFFF, 1, 1);
    if (CTexture* t = tga.GetTexture(m_overlayPictures[1].c_str())) rc.DrawQuad(second, t, alpha, 0xFFFFFF, 1, 1);
  }
  if (m_overlayState == 3 && m_flashbackShown != 0) {
    if (CTexture* t = tga.GetTexture("회상.tga")) {
      for (int i = 0; i < 4; ++i) rc.DrawScreenTexture(t, i);
    }
  }
  // Picture slots are drawn before the caption frames, so the frames lie over them.
  DrawPictureSlots();
  // One-line frames: a frame's first line lies above its point, so they
  // need no rows.
  for (int i = 0; i < 6; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (m_captionTimers[slot] <= 0) continue;
    const int textWidth = rc.GetTextWidth(m_captionTexts[slot].c_str());
    const selvarinframehud::ScreenPoint at = CaptionAnchor(i, width, height, textWidth);
    DrawDialogFrame(&rc, at.x, at.y, 2 * selvarinframehud::Tiles(textWidth + 40), 0, m_captionStyles[slot], selvarinframehud::kFrameColor, true);
  }
  for (const CSysexCrowd* caption : m_speechCaptions) {
    const int textWidth = rc.GetTextWidth(caption->m_text.c_str());
    const selvarinframehud::ScreenPoint at = SpeechAnchor(*caption, width, height, textWidth);
    DrawDialogFrame(&rc, at.x, at.y, 2 * selvarinframehud::Tiles(textWidth + 40), 0, 0, selvarinframehud::kFrameColor, true);
  }
}

// State 2's alpha over its length: in over the first third, out over the
// last. In floats, so that a length under 3 shows the pictures whole.
float CSelvarinFrame::OverlayAlpha(int tick, int length) {
  // With a length of 30 the third is 10: tick 5 gives 0.5, tick 15 gives 1, and tick 25 gives
  // (30−25+1)/10 = 0.6.
  const float third = static_cast<float>(length) / 3.0f;
  if (third < 1.0f) return 1.0f;
  const float n = static_cast<float>(tick);
  if (n < third) return n / third;
  if (n > 2.0f * third) return std::max(0.0f, (static_cast<float>(length) - n + 1.0f) / third);
  return 1.0f;
}

void CSelvarinFrame::DrawPictureSlots() {
  // While the blink counts down, the slots are hidden for alternate runs of 25 calls (calls 25–49,
  // 75–99 …); when the blink ends, the count resets.
  if (m_pictureBlink > 0) {
    --m_pictureBlink;
    ++m_blinkCalls;
    if ((m_blinkCalls / 25) % 2 != 0) return;
  } else {
    m_blinkCalls = 0;
  }
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth();
  const int height = rc.ViewHeight();
  for (size_t i = 0; i < m_pictureSlotCounters.size(); ++i) {
    const int counter = m_pictureSlotCounters[i];
    // A period under 1 is taken as 1.
    const int period = std::max(m_pictureSlotPeriods[i], 1);
    if (counter <= 0) continue;
    CTexture* texture = CTgaTextureMgr::GetInstance().GetTexture(m_pictureSlotNames[i].c_str());
    if (texture == nullptr) continue;
    float alpha = 1.0f;
    // The slot fades in over its first period (except during transition kind 2), stays whole, and
    // fades out from 2 to 3 periods: period 10 with counter 25 gives 0.5.
    if (counter < period && m_transKind != 2) alpha = static_cast<float>(counter) / static_cast<float>(period);
    if (counter >= 2 * period) alpha = static_cast<float>(3 * period - counter) / static_cast<float>(period);
    // Low-resolution textures are drawn at twice their size.
    const int scale = g_isLowResTexture != 0 ? 2 : 1;
    const int w = static_cast<int>(texture->m_width) * scale;
    const int h = static_cast<int>(texture->m_height) * scale;
    // Slot 0 is top right, 1 bottom right, 2 top left, 4 centred, and 3 and any later slot bottom
    // left, each 64 pixels in from the top or bottom.
    const int left = i == 0 || i == 1 ? width - 1 - w : i == 4 ? width / 2 - w / 2 : 0;
    const int top = i == 0 || i == 2 ? 64 : i == 4 ? height / 2 - h / 2 : height - 64 - h;
    rc.DrawQuad({left, top, left + w, top + h}, texture, alpha, 0xFFFFFF, 1, 1);
  }
}

void CSelvarinFrame::DrawDebugOverlay() {
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth();
  const int height = rc.ViewHeight();
  const bool mapView = m_mode == kModeMapView;
  // A line kept for the player's key ("wait") stays in its window: the lines
  // are drawn while the window waits, so the window is too.
  const bool showing = m_messageState > 0 && (m_messageState != selvarinframehud::kClosing || m_messagePending != 0);
  // Only frames are drawn here; their texts come later from DrawFieldHud. The map view keeps only
  // the compass.
  if (!mapView && showing) DrawDialogFrameLarge(&rc, width / 2 - 300, height - 100, 14, 5, 0, selvarinframehud::kFrameColor);
  if (!mapView && m_captionTimer > 0) {
    const int tiles = selvarinframehud::Tiles(rc.GetTextWidth(m_caption.c_str()));
    // Moves down 100 pixels per caption line, matching the text DrawFieldHud writes at 40 + 100 ×
    // line.
    DrawDialogFrame(&rc, width / 2 - tiles * selvarinframehud::kTile / 2, 53 + 100 * m_captionLine, 2 * tiles, 0, 0, selvarinframehud::kFrameColor, true);
  }
  if (!mapView && m_messagePending != 0) DrawPendingNoticeFrame(width);
  DrawCompass();
  if (!mapView && m_choiceCount > 0) {
    // The frame sits 20 below m_choiceY and has one row per choice.
    DrawDialogFrameLarge(&rc, m_choiceX, m_choiceY + 20, selvarinframehud::Tiles(WidestChoice()), m_choiceCount, 0, selvarinframehud::kFrameColor);
  }
}

void CSelvarinFrame::DrawCompass() {
  // The fade moves 0.05 per drawn frame, so it takes 20 frames to go from hidden to whole.
  m_compassFade = CompassWanted() ? std::min(1.0f, m_compassFade + 0.05f) : std::max(0.0f, m_compassFade - 0.05f);
  if (m_compassFade <= 0.0f) return;
  const selvarinframehud::Animation news = selvarinframehud::LoadAnimation("system\\news.act", "system\\news.spr");
  if (!news.Loaded()) return;
  CRC& rc = *m_pRC;
  const CSelvarinView* view = GetView();
  const float yaw = view != nullptr ? view->m_yaw : 0.0f;
  const bool mapView = m_mode == kModeMapView;
  const uint32_t white = 0xFFFFFFFF;
  // Action 2 is drawn at (65, 141) only outside the map view; the dial at (64, 64) turns with yaw
  // plus the map's north angle.
  if (!mapView) rc.DrawAction(65, 141, news.actions, news.sprites, 2, 0, m_compassFade, 0, white, false);
  rc.DrawAction(64, 64, news.actions, news.sprites, 0, 0, m_compassFade,
                selvarinframehud::Degrees(yaw + static_cast<float>(m_northAngle)), white, false);
  if (mapView) return;
  const CSelvarinContext* context = GetContext();
  const CSelvarinActor* player = context != nullptr ? context->m_player : nullptr;
  if (player == nullptr) return;
  const CompassPoint* point = SelectedPoint();
  // With no selected point, the needle follows the yaw less the player's angle, plus 180.
  float angle = yaw - player->m_angle + 180.0f;
  if (point != nullptr) {
    const float dx = static_cast<float>(point->x) - player->m_pos.x;
    const float dz = static_cast<float>(point->z) - player->m_pos.z;
    // Within 20 units, summed over both axes, the needle is hidden; otherwise it points along the
    // bearing atan2(dx, dz) plus yaw, so a point straight along +z gives just the yaw.
    if (std::fabs(dx) + std::fabs(dz) < 20.0f) return;
    angle = std::atan2(dx, dz) * selvarinframehud::kRadians + yaw;
  }
  rc.DrawAction(64, 64, news.actions, news.sprites, 1, 0, m_compassFade, selvarinframehud::Degrees(angle), white, false);
}

std::string CSelvarinFrame::PendingText() const {
  // The same span ConfirmMessage removes; a negative count gives an empty string.
  const size_t length = static_cast<size_t>(std::max(m_messagePending, 0));
  return m_messageText.substr(0, std::min(length, m_messageText.size()));
}

// The compass's label for the selection: the party's load, the way it
// walks, or the selected point's name.
std::string CSelvarinFrame::CompassLabel() const {
  if (const CompassPoint* point = SelectedPoint()) return point->area;
  return CSession::GetInstance().IsOverSupplyLimit() ? "소지량초과" : "이동방향";
}

void CSelvarinFrame::DrawFieldHud() {
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth();
  const int height = rc.ViewHeight();
  const auto centred = [&rc](int x, int y, const std::string& text) {
    rc.DrawText2(x - rc.GetTextWidth(text.c_str()) / 2, y, text.c_str(), false, selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
  };
  // The label shows only once the compass is more than 80 percent faded in.
  if (CompassWanted() && m_compassFade > 0.8f) centred(64, 133, CompassLabel());
  if (m_captionTimer > 0) centred(width / 2, 40 + 100 * m_captionLine, m_caption);
  if (m_messagePending != 0) DrawPendingNotice(width);
  if (m_messageState > 1 && m_messageState != selvarinframehud::kClosing) {
    // States 3 and 6 draw all kMessageLines lines; other states draw up to m_messageLine.
    const bool whole = m_messageState == 3 || m_messageState == 6;
    const int last = whole ? kMessageLines - 1 : std::min(m_messageLine, kMessageLines - 1);
    for (int i = 0; i <= last; ++i) {
      rc.DrawText2(width / 2 - 289, height - 116 + 20 * i, m_messageLines[static_cast<size_t>(i)].c_str(), false,
                   selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
    }
    DrawSpeakerPortrait(width, height);
  }
  for (int i = 0; i < std::min(m_choiceCount, kChoiceSlots); ++i) {
    const std::string& row = m_choiceTexts[static_cast<size_t>(i)];
    // Only the selected row gets the "&r" prefix; rows lie 5 + 20 × i below m_choiceY, matching
    // UpdateChoiceBox's hit rows.
    const std::string text = i == m_choiceSelected ? "&r" + row : row;
    rc.DrawText2(m_choiceX + 10, m_choiceY + 5 + 20 * i, text.c_str(), false, selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
  }
}

void CSelvarinFrame::DrawPendingNoticeFrame(int width) {
  CRC& rc = *m_pRC;
  const int tiles = selvarinframehud::Tiles(rc.GetTextWidth(PendingText().c_str()));
  // The frame at y 153 is sized from the same text that DrawPendingNotice writes at y 135.
  DrawDialogFrame(&rc, width / 2 - tiles * selvarinframehud::kTile / 2, 153, 2 * tiles, 0, 0, selvarinframehud::kFrameColor, true);
}

// The notice centred, 15 pixels further right when it names an item, whose
// icon stands just left of the text.
void CSelvarinFrame::DrawPendingNotice(int width) {
  CRC& rc = *m_pRC;
  const std::string text = PendingText();
  // An index outside the item count means no shift and no icon.
  const ITM* item = m_messageItem >= 0 && m_messageItem < CItemMgr::GetInstance().GetCount()
                        ? CItemMgr::GetInstance().GetItem(m_messageItem)
                        : nullptr;
  const int shift = item != nullptr ? selvarinframehud::kNoticeIconShift : 0;
  const int left = width / 2 + shift - rc.GetTextWidth(text.c_str()) / 2;
  rc.DrawText2(left, 135, text.c_str(), false, selvarinframehud::kWhite, selvarinframehud::kWhite, selvarinframehud::kWhite);
  if (item == nullptr || item->icon.empty()) return;
  // The icon's right edge stands 6 pixels left of the text.
  DrawBitmap(&rc, left - selvarinframehud::kNoticeIconWidth - 6, 135 - selvarinframehud::kNoticeIconDrop, item->icon.c_str(), 0, 0xFFFFFF);
}

// On the window's top edge above the first letters, where the lines never
// reach; a speaker without a picture shows none.
void CSelvarinFrame::DrawSpeakerPortrait(int width, int height) {
  if (m_messageSpeaker.empty()) return;
  const auto* face = dynamic_cast<const CBitmapRes*>(CResMgr::GetInstance().GetResStr(selvarinframehud::PortraitName(m_messageSpeaker)));
  if (face == nullptr) return;
  // The picture's bottom edge sits 128 pixels above the screen's bottom, at the left edge of the
  // message lines.
  m_pRC->DrawRleImage(width / 2 - 289, height - selvarinframehud::kMessageWindowTop - face->GetHeight(), face, 1);
}

void CSelvarinFrame::DrawActionModeSign() {
  if (g_actionMode == 0) return;
  const selvarinframehud::Animation sign = selvarinframehud::LoadAnimation("system/Action_mode.act", "system/Action_mode.spr");
  if (!sign.Loaded()) return;
  const ActAction* action = sign.actions->GetAction(0);
  const int frames = action != nullptr ? static_cast<int>(action->motions.size()) : 0;
  if (frames <= 0) return;
  // Advances one frame per drawn frame and wraps at action 0's motion count.
  m_actionSignFrame = (m_actionSignFrame + 1) % frames;
  m_pRC->DrawAction(m_pRC->ViewWidth() - 65, 43, sign.actions, sign.sprites, 0, m_actionSignFrame, 1.0f, 0,
                    0xFFFFFFFF, false);
}

void CSelvarinFrame::DrawLcdHud() {
  DrawActionModeSign();
  if (g_timeAttack.m_on == 0) return;
  const selvarinframehud::Animation lcd = selvarinframehud::LoadAnimation("system/LCD.act", "system/LCD.spr");
  if (!lcd.Loaded()) return;
  CRC& rc = *m_pRC;
  // The time left is clamped at 0.
  const int left = std::max(g_timeAttack.m_limit - g_timeAttack.m_current, 0);
  const int seconds = left % 60;
  const int minutes = left / 60;
  int x = rc.ViewWidth() - 20;
  const int y = rc.ViewHeight() - 27;
  // Digits are drawn right to left, starting 20 pixels from the right edge and 24 pixels apart.
  const auto digit = [&](int action) {
    rc.DrawAction(x, y, lcd.actions, lcd.sprites, action, 0, 1.0f, 0, 0xFFFFFFFF, false);
    x -= 24;
  };
  // Seconds' units, their tens, then action 10, then the minutes with at least one digit: 125
  // seconds left draws 5, 0, action 10, 2.
  digit(seconds % 10);
  digit(seconds / 10);
  digit(10);
  int rest = minutes;
  do {
    digit(rest % 10);
    rest /= 10;
  } while (rest > 0);
}

void CSelvarinFrame::DrawWeather(CRC& rc) {
  if (m_weather != 1) return;
  const int band = std::max(rc.ViewHeight() / 5, 1);
  for (const RainDrop& drop : m_rainDrops) {
    // The grey rises with drop.stop measured in fifths of the view height: at 480 high the band is
    // 96, and a stop of 96 gives (1 + 10) × 0.05 × 255 = 140.
    const float level = (static_cast<float>(drop.stop) / static_cast<float>(band) + 10.0f) * 0.05f * 255.0f;
    const auto g = static_cast<uint32_t>(std::clamp(static_cast<int>(level), 0, 255));
    const uint32_t color = 0xDD000000u | g << 16 | g << 8 | g;
    // A drop that did not move vertically (and is not at y 0) is drawn as a 4-pixel horizontal
    // dash; any other drop is a line from its previous point to its current one.
    if (drop.y == drop.prevY && drop.y != 0) {
      rc.DrawLine(drop.x - 2, drop.y, drop.x + 2, drop.y, color);
    } else {
      rc.DrawLine(drop.prevX, drop.prevY, drop.x, drop.y, color);
    }
  }
}

