// The battle's heads-up display: the time-gauge bar with the participants'
// icons, the hit counter, the party panels, the current actor's and the
// target's panels, the screen flashes and the opening fade, and the
// portraits.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "battle/ActionCode.h"
#include "battle/BattlePlayer.h"
#include "battle/enemy/BattleEnemy.h"
#include "engine/ActRes.h"
#include "engine/BitmapRes.h"
#include "engine/FrameClock.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "platform/Random.h"
#include "render/RC.h"
#include "render/TextProbe.h"
#include "render/TextureMgr.h"
#include "render/TgaTextureMgr.h"
#include "rules/Condition.h"
#include "session/MonsterMgr.h"
#include "session/Session.h"
#include "ui/Draw2d.h"

namespace {
namespace battlehud {

// Opaque: the party panels lie under the window's lower lines.
constexpr uint32_t kWindowColour = 0xFFFFFFFF;
// DrawBattleMessage draws nothing while the message state is 0 or this value.
constexpr int32_t kWindowClosing = 4;
// The centre line of the time-gauge bar: its fill spans kBarY-4 to kBarY+4, and member icons sit 7
// above it.
constexpr int kBarY = 64;
// Full length in pixels of the B.P. and H.P. bars.
constexpr int kBarWidth = 106;
// Each of the three MP bars fills in this many steps of 3 pixels, so a full bar is 66 pixels.
constexpr int kMpSteps = 22;
// Party panels: the left edge of panel n is c - 192 + 155n - 70. With c = 320 that gives 58, 213
// and 368.
constexpr int kPanelTop = 400;
constexpr int kPanelStep = 155;
constexpr int kPanelHalf = 70;
// The target panel's words stand right of its picture's place.
constexpr int kTargetWordsInset = 30;
// Actions of "system\\battle.act".
constexpr int kPanelFrameBase = 18, kLeftCap = 21, kRightCap = 22, kCentreMark = 23, kFullMarker = 24;
// MemberIconX does not send a member in this attack mode to the bar's end.
constexpr int32_t kGuardCounter = 2;  // the attack mode of a counter from defence
// The portraits' column: 48-pixel pictures 52 apart, 60 in from the right
// edge, the last ending 60 above the panels (their icons' second row sits
// 45 above them, its badges reaching 7 higher).
constexpr int kFaceSize = 48, kFaceStep = 52, kFaceRight = 60;
// With kPanelTop at 400, the lowest portrait ends at y 340.
constexpr int kFaceColumnBottom = kPanelTop - 60;

// Pairs an action resource with its sprite resource. DrawSheet draws only when both were found.
struct Sheet {
  const CActRes* actions = nullptr;
  const CSprRes* sprites = nullptr;
  bool Ready() const { return actions != nullptr && sprites != nullptr; }
};

// Fetches both resources by name on each call. A resource that is missing or of another type comes
// back null through dynamic_cast, so the sheet is not Ready.
Sheet LoadSheet(const char* spr, const char* act) {
  CResMgr& res = CResMgr::GetInstance();
  return Sheet{dynamic_cast<const CActRes*>(res.GetRes(act)), dynamic_cast<const CSprRes*>(res.GetRes(spr))};
}

// Skips drawing silently when the sheet is incomplete, so a missing battle.spr or battle.act only
// hides the bar caps, panel frames and markers.
void DrawSheet(CRC& rc, const Sheet& sheet, int x, int y, int action, int frame = 0, uint32_t colour = 0xFFFFFFFF) {
  if (sheet.Ready()) rc.DrawAction(x, y, sheet.actions, sheet.sprites, action, frame, 1.0f, 0, colour, true);
}

// Converts a width and height into the edges x + width and y + height.
platform::Rect Box(int x, int y, int width, int height) { return platform::Rect{x, y, x + width, y + height}; }

// A bar's filled length; a bar without a maximum is empty.
int Filled(int value, int maximum, int length) {
  // Also keeps a zero maximum from dividing by zero.
  if (maximum <= 0) return 0;
  // The value is clamped first, so overflow or a negative value gives a full or an empty bar.
  // Integer division truncates: 50 of 120 over 106 pixels gives 5300 / 120 = 44.
  return std::clamp(value, 0, maximum) * length / maximum;
}

// Where a member's icon sits on the time-gauge bar.
int MemberIconX(const CBattlePlayer& member) {
  // Returns an offset from the bar's left end (c - 320), from 160 (start) to 320 (end). A member
  // who is attacking, unless on a guard counter, jumps to the end.
  switch (member.m_actionCode) {
    case kActAttack:
      if (member.m_attackMode != kGuardCounter) return 320;
      break;
    case kActWalkBack:
    case kActDying:
    case kActKnockedUp:
    case kActKnockedFall:
    case kActLying:
    case kActGettingUp:
    case kActLanding:
    case kActDazed:
      // Members who are knocked down, falling, lying, getting up, landing, dazed, walking back or
      // dying are shown at the bar's start.
      return 160;
    default:
      break;
  }
  if (member.m_timeGauge >= 100.0f) return 320;
  // Gauge 50 gives 160 + 55 = 215. Gauge 99 gives 268, and at 100 the icon jumps to 320.
  return 160 + static_cast<int>(member.m_timeGauge * 1.1f);
}

int EnemyMarkerX(const CBattleActor& enemy) {
  switch (enemy.m_actionCode) {
    case kActDying:
    case kActRemoved:
    case kActWander:
    case kActDefeated:
      return 490;
    default:
      return 490 - static_cast<int>(enemy.m_timeGauge * 1.2f);
  }
}

// Picks the full-view flash colour from the kind in m_battleValues[2]. Any kind other than 0 to 2
// takes the default.
uint32_t FlashColour(int32_t kind) {
  switch (kind) {
    case 0:
      return 0x88FFFFFF;
    case 1:
      return 0x88FF0000;
    case 2:
      return 0xFFFFFFFF;
    default:
      return 0xEEFFFFFF;
  }
}

// Draws the value in white decimal digits, with no padding or sign handling.
void DrawNumber(CRC& rc, int x, int y, int value) {
  rc.DrawText(x, y, std::to_string(value).c_str(), false, 255, 255, 255);
}

}  // namespace battlehud
}  // namespace

// Attack attributes count from 1 (5 holy, 8 iron); 0 is none.
const char* CSelvarinFrame::BattleElementName(int attr) {
  // An attr of 3 gives kNames[2], "Fire". Zero, negatives (such as the -1 from a failed monster
  // lookup) and values above 8 give "None".
  static constexpr const char* kNames[] = {"Water", "Earth", "Fire", "Wind", "Holy", "Dark", "Poison", "Iron"};
  if (attr < 1 || attr > static_cast<int>(std::size(kNames))) return "None";
  return kNames[attr - 1];
}

void CSelvarinFrame::DrawBattleHud() {
  // Nothing is drawn without a render context or in battle phases 8 and 9.
  if (m_pRC == nullptr || m_battlePhase == 8 || m_battlePhase == 9) return;
  CRC& rc = *m_pRC;
  if (!rc.BeginScene()) return;
  // Every HUD position is taken relative to the view's horizontal centre.
  const int c = rc.ViewWidth() / 2;
  CSelvarinContext* context = GetContext();
  const battlehud::Sheet battle = battlehud::LoadSheet("system\\battle.spr", "system\\battle.act");
  if (m_gaugeShown != 0 && context != nullptr) {
    const WidgetProbeScope probe;  // the bar and its figures are no ground for a text
    // A 339-pixel strip from c - 169 to c + 170, which lines up with the two caps drawn next.
    rc.FillRect(battlehud::Box(c - 169, battlehud::kBarY - 4, 339, 8), 0xAF0000FF, 0xBFFF00FF);
    battlehud::DrawSheet(rc, battle, c - 169, battlehud::kBarY, battlehud::kLeftCap);
    battlehud::DrawSheet(rc, battle, c + 170, battlehud::kBarY, battlehud::kRightCap);
    battlehud::DrawSheet(rc, battle, c, battlehud::kBarY, battlehud::kCentreMark);
    for (CActor* object : context->m_battleParty) {
      const auto* member = dynamic_cast<const CBattlePlayer*>(object);
      // Members whose player id is outside 0 to 11 get no head icon. The icon action is
      // kPlayerHeadActionBase plus the id.
      if (member == nullptr || member->m_playerId < 0 || member->m_playerId > 11) continue;
      battlehud::DrawSheet(rc, battle, c - 320 + battlehud::MemberIconX(*member), battlehud::kBarY - 7, member->m_playerId + kPlayerHeadActionBase);
    }
    for (CActor* object : context->m_battleEnemies) {
      auto* enemy = dynamic_cast<CBattleEnemy*>(object);
      // Enemies draw their own figure on the bar. The figure is highlighted when it is the current
      // look target.
      if (enemy != nullptr) enemy->DrawBattleChar(rc, c - 320 + battlehud::EnemyMarkerX(*enemy), 57, object == m_lookTarget);
    }
  }
  // The hit counter appears only while m_hitTicks lasts and once both the counter and m_hitShown
  // are above 1, so a single hit shows no count.
  if (m_hitTicks > 0 && m_battleCounter > 1 && m_hitShown > 1) DrawBattleNumber(&rc, 10, 150, m_battleCounter);
  DrawPartyPanels(c);
  DrawActorPanels(c);
  // Sprites and bars are drawn in the scene pass. The text below needs the locked back buffer, so
  // it comes after EndScene and the caption.
  rc.EndScene();
  DrawBattleCaption();
  // If the lock fails, this frame's numbers and words are skipped while the shapes stay drawn.
  if (!rc.LockBackBuffer()) return;
  DrawPartyPanelTexts(c);
  DrawActorPanelTexts(c);
  if (m_debugSwitch != 0) DrawBattleDebugTexts();
  rc.UnlockBackBuffer();
}

// Called only from DrawBattleHud while the back buffer is locked.
void CSelvarinFrame::DrawBattleDebugTexts() {
  CRC& rc = *m_pRC;
  const FrameClock& clock = g_frameClock;
  // A last frame of 16 ms shows 62.50 FPS. A zero frame time shows 0 instead of dividing by zero.
  const float fps = clock.m_lastFrameMs > 0 ? 1000.0f / static_cast<float>(clock.m_lastFrameMs) : 0.0f;
  const uint32_t frames = clock.m_drawnFrames + clock.m_skippedFrames;
  // The share of frames drawn rather than skipped. With no frames counted it shows 0.
  const float drawn = frames > 0 ? 100.0f * static_cast<float>(clock.m_drawnFrames) / static_cast<float>(frames) : 0.0f;
  const CSelvarinContext* context = GetContext();
  const Vec3 at = context != nullptr && context->m_player != nullptr ? context->m_player->m_pos : Vec3{};
  // snprintf truncates any line longer than 95 characters.
  char lines[6][96];
  std::snprintf(lines[0], sizeof lines[0], "%.2f FPS  %.2f Percent", fps, drawn);
  std::snprintf(lines[1], sizeof lines[1], "%3d Resource Object in Memory",
                static_cast<int>(CResMgr::GetInstance().GetResNames().size()));
  std::snprintf(lines[2], sizeof lines[2], "%3d Texture in Memory", CTextureMgr::GetInstance().Count());
  std::snprintf(lines[3], sizeof lines[3], "%3d TgaTexture in Memory", CTgaTextureMgr::GetInstance().Count());
  std::snprintf(lines[4], sizeof lines[4], "%3d Faces Per Frames", CRC::s_primitiveCount);
  std::snprintf(lines[5], sizeof lines[5], "Player Pos %.2f %.2f %.2f", at.x, at.y, at.z);
  for (int i = 0; i < 6; ++i) rc.DrawText(10, 180 + 16 * i, lines[i], false, 255, 255, 255);
}

// Draws, for each party slot that has a record, its frame, three MP bars, the B.P. and H.P. bars
// and up to six condition icons. Values come from the session record, and the battle actor is used
// only for the flash timers.
void CSelvarinFrame::DrawPartyPanels(int c) {
  CRC& rc = *m_pRC;
  CSession& session = CSession::GetInstance();
  const battlehud::Sheet frames = battlehud::LoadSheet("system\\battle.spr", "system\\battle.act");
  const auto* abnormal = dynamic_cast<const CSprRes*>(CResMgr::GetInstance().GetRes("system\\abnormal.spr"));
  // True for 5 mode ticks, then false for 5, so flashing bars blink with a period of 10 ticks.
  const bool blinkOn = (m_modeTick / 5) % 2 == 0;
  for (int n = 0; n < std::min<int>(session.partyCount, CSession::kMaxParty); ++n) {
    const PlayerData* record = session.GetPartyMember(n);
    if (record == nullptr) continue;
    const auto* member = dynamic_cast<const CBattlePlayer*>(record->battlePtr);
    const int x = c - 192 + n * battlehud::kPanelStep - battlehud::kPanelHalf;
    const int32_t id = session.partyIds[static_cast<size_t>(n)];
    // Party ids 0 and 9 take frame style 0, id 3 takes style 1 and all others style 2, which are
    // battle.act actions 18, 19 and 20.
    const int style = id == 0 || id == 9 ? 0 : id == 3 ? 1 : 2;
    battlehud::DrawSheet(rc, frames, x, battlehud::kPanelTop, battlehud::kPanelFrameBase + style);
    const std::array<std::pair<int, int>, 3> mps{{{record->mp1, record->maxmp1}, {record->mp2, record->maxmp2}, {record->mp3, record->maxmp3}}};
    for (size_t i = 0; i < mps.size(); ++i) {
      // MP 10 of 30 gives 10*22/30 = 7 steps, or 21 pixels. The three bars sit 5 pixels apart.
      const int fill = battlehud::Filled(mps[i].first, mps[i].second, battlehud::kMpSteps) * 3;
      rc.FillRect(battlehud::Box(x + 8, battlehud::kPanelTop + 8 + static_cast<int>(i) * 5, fill, 3), 0xFF3060FF, 0xFF60A0FF);
    }
    // While a flash timer runs, the bar turns white on alternate blink phases.
    const bool bpFlash = member != nullptr && member->m_bpFlashTicks > 0 && blinkOn;
    const bool hpFlash = member != nullptr && member->m_hpFlashTicks > 0 && blinkOn;
    rc.FillRect(battlehud::Box(x + 8, battlehud::kPanelTop + 26, battlehud::Filled(record->shp, record->maxshp, battlehud::kBarWidth), 4),
                bpFlash ? 0xFFFFFFFF : 0xFF20C020, bpFlash ? 0xFFFFFFFF : 0xFF80FF80);
    rc.FillRect(battlehud::Box(x + 8, battlehud::kPanelTop + 42, battlehud::Filled(record->hp, record->maxhp, battlehud::kBarWidth), 4),
                hpFlash ? 0xFFFFFFFF : 0xFFC02020, hpFlash ? 0xFFFFFFFF : 0xFFFF8080);
    // Icons pack left to right, 4 to a row 25 apart, with each further row 25 higher. Any of the
    // three poison bits shows sprite 0 once, and panic through dying show sprites 1 to 5.
    const uint32_t bits = static_cast<uint32_t>(record->stateid);
    int place = 0;
    // place advances even when abnormal.spr is missing, so the icon positions do not depend on
    // whether the sprite loaded.
    const auto icon = [&](int sprite) {
      if (abnormal != nullptr) rc.DrawSprite(x + 8 + (place % 4) * 25, battlehud::kPanelTop - 20 - (place / 4) * 25, abnormal, sprite, 0xFFFFFFFF);
      ++place;
    };
    if ((bits & (kPoison1 | kPoison2 | kPoison3)) != 0) icon(0);
    static constexpr uint32_t kIconBits[] = {kPanic, kCurse, kStone, kUndead, kDying};
    for (size_t i = 0; i < std::size(kIconBits); ++i) {
      if ((bits & kIconBits[i]) != 0) icon(static_cast<int>(i) + 1);
    }
  }
}

// B.P. and H.P. with their maxima; a current value in a pinch blinks.
void CSelvarinFrame::DrawPartyPanelTexts(int c) {
  CRC& rc = *m_pRC;
  CSession& session = CSession::GetInstance();
  // A 16-tick cycle, slower than the bar flash.
  const bool pinchShown = (m_modeTick / 8) % 2 == 0;
  for (int n = 0; n < std::min<int>(session.partyCount, CSession::kMaxParty); ++n) {
    const PlayerData* record = session.GetPartyMember(n);
    if (record == nullptr) continue;
    const auto* member = dynamic_cast<const CBattlePlayer*>(record->battlePtr);
    const int x = c - 192 + n * battlehud::kPanelStep - battlehud::kPanelHalf;
    const bool bpPinch = member != nullptr && member->IsInPinchBP();
    const bool hpPinch = member != nullptr && member->IsInPinchHP();
    // Only the current values blink while in a pinch. The maxima are always drawn at x + 60.
    if (!bpPinch || pinchShown) battlehud::DrawNumber(rc, x + 8, battlehud::kPanelTop + 30, record->shp);
    battlehud::DrawNumber(rc, x + 60, battlehud::kPanelTop + 30, record->maxshp);
    if (!hpPinch || pinchShown) battlehud::DrawNumber(rc, x + 8, battlehud::kPanelTop + 46, record->hp);
    battlehud::DrawNumber(rc, x + 60, battlehud::kPanelTop + 46, record->maxhp);
  }
}

// Draws the current actor's combat-point gauge in the scene pass, and the target enemy's figure. A
// member target gets only words, in DrawActorPanelTexts.
void CSelvarinFrame::DrawActorPanels(int c) {
  CRC& rc = *m_pRC;
  if (const auto* actor = dynamic_cast<const CBattlePlayer*>(m_pCurrentBattleActor); actor != nullptr && actor->m_record != nullptr) {
    const PlayerData& record = *actor->m_record;
    const bool full = record.cp >= PlayerData::kFullCombatPoints;
    // A grey 68-pixel track sits under the red fill. Half of kFullCombatPoints fills 34 pixels.
    rc.FillRect(battlehud::Box(c - 285, 24, 68, 6), 0x88888888, 0x88888888);
    // A full gauge blinks on and off every 4 mode ticks.
    if (!full || (m_modeTick / 4) % 2 == 0) rc.FillRect(battlehud::Box(c - 285, 24, battlehud::Filled(record.cp, PlayerData::kFullCombatPoints, 68), 6), 0xAAFF0000, 0xAAFF0000);
    if (full) {
      const battlehud::Sheet battle = battlehud::LoadSheet("system\\battle.spr", "system\\battle.act");
      // The full marker's frame is picked at random on each draw, 0 or 1.
      battlehud::DrawSheet(rc, battle, c - 285 + 68, 27, battlehud::kFullMarker, platform::Rand() % 2);
    }
  }
  auto* enemy = dynamic_cast<CBattleEnemy*>(m_lookTarget);
  // Only enemies whose battle slot is inside the session's enemy table are drawn.
  if (enemy != nullptr && enemy->m_battleId[0] >= 0 && enemy->m_battleId[0] < CSession::kMaxEnemies) {
    enemy->DrawBattleChar(rc, c + 183, 30, true);
  }
}

// The current actor's field picture and the target panel's words.
void CSelvarinFrame::DrawActorPanelTexts(int c) {
  CRC& rc = *m_pRC;
  // The picture is found by the record's English name plus ".bmp". Nothing is drawn when it is not
  // a bitmap resource.
  if (const auto* actor = dynamic_cast<const CBattlePlayer*>(m_pCurrentBattleActor); actor != nullptr && actor->m_record != nullptr) {
    CResMgr& res = CResMgr::GetInstance();
    if (const auto* picture = dynamic_cast<const CBitmapRes*>(res.GetResStr(FieldFigureStem(actor->m_record->engname) + ".bmp"))) {
      rc.DrawRleImage(c - 250, 90, picture, 1);
    }
  }
  // A member's words too, as the panel's left edge lies on the last
  // enemy's figure on the bar.
  const int left = c + 173 + battlehud::kTargetWordsInset;
  // With c = 320 the words start at x 523.
  CSession& session = CSession::GetInstance();
  if (const auto* member = dynamic_cast<const CBattlePlayer*>(m_lookTarget); member != nullptr && member->m_record != nullptr) {
    const PlayerData& record = *member->m_record;
    rc.DrawText(left, 20, ("Level " + std::to_string(record.lvl)).c_str(), false, 255, 255, 255);
    rc.DrawText(left, 36, ("B.P. " + std::to_string(record.shp)).c_str(), false, 255, 255, 255);
    rc.DrawText(left, 52, ("H.P. " + std::to_string(record.hp)).c_str(), false, 255, 255, 255);
    // Returning here keeps a member target from also reaching the enemy branch below.
    return;
  }
  const auto* enemy = dynamic_cast<const CBattleEnemy*>(m_lookTarget);
  if (enemy == nullptr) return;
  const int slot = enemy->m_battleId[0];
  if (slot < 0 || slot >= CSession::kMaxEnemies) return;
  // The level, B.P. and H.P. come from the session's enemy slot, not from the actor.
  const EnemySlot& record = session.enemies[static_cast<size_t>(slot)];
  const CMonsterMgr& monsters = CMonsterMgr::GetInstance();
  const int index = monsters.LookupName(record.name);
  // An unknown monster name gives -1, which BattleElementName shows as "None".
  const int attr = index >= 0 ? monsters.GetMonsterTypeInfo(index).attr : -1;
  rc.DrawText(left, 20, (std::string("Attr ") + BattleElementName(attr)).c_str(), false, 255, 255, 255);
  rc.DrawText(left, 36, ("Level " + std::to_string(record.level)).c_str(), false, 255, 255, 255);
  rc.DrawText(left, 52, ("B.P. " + std::to_string(record.shp) + "  H.P. " + std::to_string(record.hp)).c_str(),
              false, 255, 255, 255);
}

// Message 4's flash once its delay is over, one drawn frame at a time, and
// message 13's colour bands.
void CSelvarinFrame::DrawScreenFlashes() {
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth(), height = rc.ViewHeight();
  // m_battleValues[0] counts the flash frames left and is decremented on each call, so the flash
  // lasts that many calls once m_battleValues[1] is 0.
  if (m_battleValues[1] == 0 && m_battleValues[0] > 0) {
    --m_battleValues[0];
    rc.FillRect(battlehud::Box(0, 0, width, height), battlehud::FlashColour(m_battleValues[2]), battlehud::FlashColour(m_battleValues[2]));
  }
  // Only bands whose on flag is set are drawn.
  for (size_t i = 0; i < m_flashes.size(); ++i) {
    const ScreenFlash& band = m_flashes[i];
    if (band.on == 0) continue;
    // A negative length counts as 0, and the +1 keeps the division below away from zero.
    const int length = std::max(band.length, 0) + 1;
    // Each band moves down over length+1 ticks, and band i starts i half-heights lower, wrapping
    // by modulo. With height 480, length 59 and tick 30, band 0 is at 240 and band 1 at 480 % 480
    // = 0.
    const int top = (band.tick * height / length + static_cast<int>(i) * height / 2) % height;
    // Each band covers a quarter of the view height in its own colour.
    rc.FillRect(battlehud::Box(0, top, width, height / 4), band.colour, band.colour);
  }
}

// The portraits stand in a column at the right edge, the party's order from
// the top, ending above the panels' condition icons and starting below the
// target panel: with up to four members they cover no panel, gauge or text
// at any view size. Along the bottom they would lie on a fourth panel.
void CSelvarinFrame::LoadFaceImage() {
  // Does nothing unless m_faceImages is set, and also in phases 8 and 9.
  if (m_pRC == nullptr || m_faceImages == 0 || m_battlePhase == 8 || m_battlePhase == 9) return;
  CRC& rc = *m_pRC;
  CSession& session = CSession::GetInstance();
  CResMgr& res = CResMgr::GetInstance();
  // Holds the found portraits in party order. Members without a bitmap portrait are skipped, so
  // the column closes up.
  std::array<const CBitmapRes*, CSession::kMaxParty> faces{};
  int count = 0;
  for (int n = 0; n < std::min<int>(session.partyCount, CSession::kMaxParty); ++n) {
    const PlayerData* record = session.GetPartyMember(n);
    if (record == nullptr) continue;
    if (const auto* face = dynamic_cast<const CBitmapRes*>(res.GetResStr(PortraitFileName(record->engname)))) {
      faces[static_cast<size_t>(count++)] = face;
    }
  }
  // With no portraits found, the back buffer is never locked.
  if (count == 0 || !rc.LockBackBuffer()) return;
  const int x = rc.ViewWidth() - battlehud::kFaceRight;
  // The column is laid out upward from its bottom. Four portraits start at 340 - 48 - 156 = 136,
  // at y 136, 188, 240 and 292, the last ending at 340.
  int y = battlehud::kFaceColumnBottom - battlehud::kFaceSize - (count - 1) * battlehud::kFaceStep;
  for (int n = 0; n < count; ++n) {
    rc.DrawRleImage(x, y, faces[static_cast<size_t>(n)], 1);
    y += battlehud::kFaceStep;
  }
  rc.UnlockBackBuffer();
}

// The window while a text is shown: in states 3 and 6 the whole page, else
// the lines laid out so far, with the speaker's portrait.
void CSelvarinFrame::DrawBattleMessage() {
  // States 0 and kWindowClosing draw nothing at all.
  if (m_pRC == nullptr || m_messageState == 0 || m_messageState == battlehud::kWindowClosing) return;
  CRC& rc = *m_pRC;
  const int width = rc.ViewWidth(), height = rc.ViewHeight();
  // A notice ("getgold", "getitem", "msg") shows in its own frame; the
  // window, with the last speaker's portrait, only holds words still in it.
  const bool notice = m_messagePending != 0;
  // The window is dropped only when a notice is pending and every message line is empty.
  const bool window = !notice || std::any_of(m_messageLines.begin(), m_messageLines.end(),
                                             [](const std::string& line) { return !line.empty(); });
  if (rc.BeginScene()) {
    // The frames are drawn in the scene pass and the words in the locked pass below.
    if (window) DrawDialogFrameLarge(&rc, width / 2 - 300, height - 100, 14, 5, 0, battlehud::kWindowColour);
    if (notice) DrawPendingNoticeFrame(width);
    rc.EndScene();
  }
  // Below state 2 only the frames show. A failed lock skips the words for that frame.
  if (m_messageState < 2 || !rc.LockBackBuffer()) return;
  if (notice) DrawPendingNotice(width);
  // A notice on its own still needs the buffer unlocked before returning.
  if (!window) {
    rc.UnlockBackBuffer();
    return;
  }
  const bool whole = m_messageState == 3 || m_messageState == 6;
  const int last = whole ? kMessageLines - 1 : std::clamp(m_messageLine, 0, kMessageLines - 1);
  for (int i = 0; i <= last; ++i) {
    rc.DrawText2(width / 2 - 289, height - 116 + 20 * i, m_messageLines[static_cast<size_t>(i)].c_str(), false, 255, 255,
                 255);
  }
  // The speaker line finds its portrait as the field's window finds it.
  DrawSpeakerPortrait(width, height);
  // Every path that locked the back buffer unlocks it before leaving.
  rc.UnlockBackBuffer();
}
