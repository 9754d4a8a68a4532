// The player's battle commands: the answer to a chosen command with its
// refusals, the lists a target is chosen from, the target and ground
// cursors, and the phases in which the player aims.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ActionCode.h"
#include "battle/BattleObject.h"
#include "battle/BattlePhase.h"
#include "battle/BattlePlayer.h"
#include "engine/Controller.h"
#include "engine/Mouse.h"
#include "engine/Wave.h"
#include "field/PickRegionList.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"
#include "render/3dGround.h"
#include "render/GroundPick.h"
#include "render/RC.h"
#include "rules/Condition.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MenuList.h"
#include "ui/BattleMenuSet.h"
#include "session/Session.h"
#include "session/SkillMgr.h"
#include "ui/BICaptionDeskTop.h"
#include "ui/Draw2d.h"
#include "ui/UIMagicPane.h"

namespace {

// Target kinds read from an item attribute or a magic or skill targetType; AimChosen acts at once
// on any other value.
enum TargetKind : int32_t { kAimAlly = 0, kAimEnemy = 2, kAimGround = 4 };

// `m_command` holds the chosen menu entry's command.
using Menu = CBattleMenuSet;

// Item attribute index that AimChosen reads as the target kind.
constexpr int kItemTargetAttr = 16;
// Only item kinds 7 through 11, inclusive, can be used in battle.
constexpr int kFirstBattleItemKind = 7;
constexpr int kLastBattleItemKind = 11;
// A revival is refused when this many party members or more are standing.
constexpr int kStandingForNoRevival = 4;
// Pick region kind that marks a target under the mouse.
constexpr int kTargetPick = 5;
// The key-driven ground cursor stays within this many cells of the picked cell on each axis.
constexpr int32_t kGroundReach = 13;
// Tactics rows 0 to 4 become tacticsId 1 to 5.
constexpr int kTacticsRows = 5;
// The caption frame is built from tiles of this width, and the text is rounded up to whole tiles.
constexpr int kCaptionTile = 40;
constexpr uint32_t kCaptionFrameColour = 0xCCFFFFFF;
constexpr const char* kMenuSound = "전투 메뉴 선택시 나는 소리.wav";
constexpr const char* kWarningSound = "쓸수없는메뉴선택시나는경고음.wav";
constexpr const char* kAimSound = "전투메뉴 선택 후 공격하거나 마법 걸 캐릭터를 선택할 때의 소리.wav";
constexpr const char* kNoWeapon = "장착된 무기가 없습니다";

const CSelvarinActor* Placed(const CActor* actor) { return dynamic_cast<const CSelvarinActor*>(actor); }

// Upcasting to CObject first gives the address that receivers such as TakeFormOrder take back with
// reinterpret_cast<CObject*>.
intptr_t AsValue(CActor* actor) { return reinterpret_cast<intptr_t>(static_cast<CObject*>(actor)); }

bool Standing(const CActor* actor) {
  const CSelvarinActor* placed = Placed(actor);
  // A non-placed actor never counts as standing.
  return placed != nullptr && !IsSkippedByTargetMenu(placed->m_actionCode);
}

bool Pressed(size_t button) {
  // No keypad or a button outside its list reads as not pressed.
  if (g_pMainKeyPad == nullptr || button >= g_pMainKeyPad->m_buttons.size()) return false;
  const int32_t state = g_pMainKeyPad->m_buttons[button];
  return IsNewlyPressed(state);
}

// Keypad button 5 or 6 newly pressed, marked used.
bool TakeConfirmKey() {
  for (size_t button : {size_t{4}, size_t{5}}) {
    // Only the exact pressed state counts; setting it to held consumes the press so a later check
    // in the same pass does not confirm again.
    if (g_pMainKeyPad != nullptr && g_pMainKeyPad->m_buttons[button] == kStatePressed) {
      g_pMainKeyPad->m_buttons[button] = kStateHeld;
      return true;
    }
  }
  return false;
}

bool TakeClick() {
  CMouse& mouse = CMouse::GetInstance();
  // The left button is consumed the same way as the confirm keys.
  if (mouse.m_mouseButtons[0] != kStatePressed) return false;
  mouse.m_mouseButtons[0] = kStateHeld;
  return true;
}

// The row of a sub-menu's list, or -1 (logged) outside it.
int RowOf(const std::vector<int>& indexes, int row, const char* list) {
  if (row >= 0 && row < static_cast<int>(indexes.size())) return indexes[static_cast<size_t>(row)];
  DebugLog(std::string("CSelvarinFrame : the row ") + std::to_string(row) + " is not in the " + list);
  return -1;
}

// The ground grid's cell offset of a direction code turned by the camera's
// sector, going round by eighths. Rows here grow away from a camera at
// heading 0, so the row steps are those of a grid whose rows grow toward it.
void StepCell(int code, int32_t* dx, int32_t* dz) {
  // Indexed by code 0 to 7. Example: code 0 adds dz -1; code 2 adds dx -1.
  static constexpr int kX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static constexpr int kZ[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  *dx += kX[code];
  *dz += kZ[code];
}

// The camera heading's 45-degree sector, 0 around 0.
int HeadingSector(float heading) {
  // fmod keeps the sign and the final modulo wraps. Examples: heading 100 gives floor(122.5 / 45)
  // = 2; heading -30 gives floor(-7.5 / 45) = -1, so sector 7; a non-finite heading gives 0.
  const float turned = std::fmod(heading, 360.0f);
  if (!std::isfinite(turned)) return 0;
  const auto sector = static_cast<int>(std::floor((turned + 22.5f) / 45.0f));
  return ((sector % 8) + 8) % 8;
}

}  // namespace

// Code 3 with the text pointer as the first value; the frame's OnMessage handles it.
void CSelvarinFrame::ShowBattleText(const char* text) { OnMessage(nullptr, 3, reinterpret_cast<intptr_t>(text), 0, 0); }

// Framed like the field's caption, so that a refusal reads over the scene.
void CSelvarinFrame::DrawBattleCaption() {
  // Nothing is drawn without a render context, with the timer run out, or with an empty caption.
  if (m_pRC == nullptr || m_captionTimer <= 0 || m_caption.empty()) return;
  CRC& rc = *m_pRC;
  const int centre = rc.ViewWidth() / 2;
  const int textWidth = rc.GetTextWidth(m_caption.c_str());
  // Example: text 90 pixels wide takes 3 tiles, so the frame starts 60 to the left of centre.
  const int tiles = (textWidth + kCaptionTile - 1) / kCaptionTile;
  // The frame is drawn in a scene and the text afterward on the locked back buffer, so the text
  // lies over the frame.
  if (rc.BeginScene()) {
    DrawDialogFrame(&rc, centre - tiles * kCaptionTile / 2, 53 + 100 * m_captionLine, 2 * tiles, 0, 0,
                    kCaptionFrameColour, true);
    rc.EndScene();
  }
  if (!rc.LockBackBuffer()) return;
  // m_captionLine moves both frame and text down by 100 pixels per line.
  rc.DrawText2(centre - textWidth / 2, 40 + 100 * m_captionLine, m_caption.c_str(), false, 255, 255, 255);
  rc.UnlockBackBuffer();
}

int CSelvarinFrame::BuildTargetList(int kind) {
  // Every build clears the list and puts the cursor on the first entry.
  m_targetList.fill(nullptr);
  m_targetCount = 0;
  m_targetCursor = 0;
  CSelvarinContext* context = GetContext();
  // Without a context the list stays empty; kind 3 reports 0, the other kinds 1.
  if (context == nullptr) return kind == 3 ? 0 : 1;
  const auto add = [this](CActor* actor) {
    // Past kTargetSlots, further actors are dropped.
    if (m_targetCount < kTargetSlots) m_targetList[static_cast<size_t>(m_targetCount++)] = actor;
  };
  const auto cursorOn = [this](const CActor* remembered) {
    for (int i = 0; i < m_targetCount; ++i) {
      // The cursor goes onto the remembered actor if it is listed, otherwise it stays at 0.
      if (m_targetList[static_cast<size_t>(i)] == remembered) m_targetCursor = i;
    }
  };
  // Kind 0 lists standing enemies, then other standing party members with a panic or stone state.
  if (kind == 0) {
    for (CActor* enemy : context->m_battleEnemies) {
      if (Standing(enemy)) add(enemy);
    }
    for (CActor* object : context->m_battleParty) {
      const auto* member = dynamic_cast<const CBattlePlayer*>(object);
      if (member == nullptr || object == m_pCurrentBattleActor || !Standing(object) || member->m_record == nullptr) continue;
      if ((static_cast<uint32_t>(member->m_record->stateid) & (kPanic | kStone)) != 0) add(object);
    }
    // The first time nothing is remembered, the first entry becomes the remembered enemy.
    if (m_lastEnemyTarget == nullptr && m_targetCount > 0) m_lastEnemyTarget = m_targetList[0];
    cursorOn(m_lastEnemyTarget);
    return 1;
  }
  if (kind == 1) {
    // Kind 1 lists every standing party member, the current one included.
    for (CActor* object : context->m_battleParty) {
      if (Standing(object)) add(object);
    }
    cursorOn(m_lastAllyTarget);
    return 1;
  }
  if (kind == 3) {
    // Kind 3 lists roster actors whose action is kActRemoved; 0 tells CheckRevival there is nobody
    // to cure.
    for (CActor* object : context->m_battleRoster) {
      if (Placed(object) != nullptr && Placed(object)->m_actionCode == kActRemoved) add(object);
    }
    return m_targetCount > 0 ? 1 : 0;
  }
  // Any other kind returns 1 with an empty list; callers check m_targetCount instead.
  return 1;
}

// The command is recorded first; a refusal shows why and leaves the menu
// open.
void CSelvarinFrame::ValidateBattleCommand(int command, int index) {
  auto* member = dynamic_cast<CBattlePlayer*>(m_pCurrentBattleActor);
  // Not even recorded: a granted flight would carry the whole party off.
  if (member != nullptr && member->IsDown()) {
    DebugLog("CSelvarinFrame : a battle command for a fallen member is ignored");
    StartActing();
    return;
  }
  // One command a turn: a second row's letter or a click in the pass that
  // took one (the turn given, a choice opened, a flight granted) finds the
  // menu left, and would give the turn a second command.
  if (m_battlePhase != kPhaseCommandMenu || m_command == Menu::kFlee) {
    DebugLog("CSelvarinFrame : a battle command after the turn's command is ignored");
    return;
  }
  // The command is stored before any check, so a refused command still leaves it for the aiming
  // phases and PayChosenCost.
  m_command = command;
  if (member == nullptr) {
    DebugLog("CSelvarinFrame : a battle command without a current member");
    return;
  }
  bool menuSound = true;
  switch (command) {
    case Menu::kAttack:
      // Attacking without a weapon shows a caption and keeps the menu open.
      if (!CSession::GetInstance().HasWeaponEquipped(member->m_battleId[0])) {
        ShowBattleText(kNoWeapon);
        break;
      }
      // No enemy to aim at plays the warning instead of the menu sound.
      menuSound = EnterTargetPhase(kPhaseAttackTarget, 0);
      break;
    case Menu::kDefend:
      StartActing();
      // Defending acts at once, ordering the member with itself as the target.
      member->OnMessage(this, kMsgOrder, AsValue(member), Menu::kDefend, 0);
      break;
    case Menu::kMove:
      EnterGroundPhase();
      break;
    case Menu::kUseItem:
      menuSound = ValidateItemCommand(*member, index);
      break;
    case Menu::kFlee:
      ValidateFlee(*member);
      break;
    case Menu::kChooseTactics:
      if (index < 0 || index >= kTacticsRows) {
        DebugLog("CSelvarinFrame : no tactics row " + std::to_string(index));
        break;
      }
      // The record stores the row one-based.
      if (member->m_record != nullptr) member->m_record->tacticsId = index + 1;
      StartActing();
      IssueBattleOrder(member->m_battleId[0], 1);
      break;
    case Menu::kPlaceholder:
      // The placeholder entry only warns and skips the menu sound.
      PlayWave(kWarningSound);
      return;
    case Menu::kEquipItem:
      ValidateEquip(*member, index);
      break;
    case Menu::kCastMagic:
    case Menu::kUseSkill:
      menuSound = ValidateCastCommand(*member, command, index);
      break;
    default:
      // An unknown command is logged and silent, though m_command already holds it.
      DebugLog("CSelvarinFrame : no battle command " + std::to_string(command));
      return;
  }
  // menuSound is false on paths that played the warning or refused an item's kind.
  if (menuSound) PlayWave(kMenuSound);
}

void CSelvarinFrame::StartActing() {
  m_battlePhase = kPhaseRunning;
  // StartActing also clears the ground selection and closes the caption desktop.
  m_phaseTick = 0;
  m_groundSelect = 0;
  BICaptionDeskTop::GetInstance().Close();
}

// Nobody to aim at refuses with the warning and keeps the menu.
bool CSelvarinFrame::EnterTargetPhase(int phase, int list) {
  // The list is rebuilt on every entry, so the cursor starts on the remembered target.
  BuildTargetList(list);
  if (m_targetCount == 0) {
    PlayWave(kWarningSound);
    return false;
  }
  m_battlePhase = phase;
  return true;
}

void CSelvarinFrame::EnterGroundPhase() {
  m_battlePhase = kPhaseGroundPoint;
  // StartActing clears this flag again.
  m_groundSelect = 1;
}

bool CSelvarinFrame::ValidateItemCommand(CBattlePlayer& member, int row) {
  // A row outside the list logs and returns true, so the menu sound plays and nothing else
  // happens.
  const int item = RowOf(CItemList::GetInstance().Indexes(), row, "item list");
  const ITM* info = item >= 0 ? CItemMgr::GetInstance().GetItem(item) : nullptr;
  if (info == nullptr) return true;
  // An item of another kind returns false without the menu sound.
  if (info->kind < kFirstBattleItemKind || info->kind > kLastBattleItemKind) {
    DebugLog("Invalid Item Type");
    return false;
  }
  // The member learns the chosen item before it is aimed.
  member.OnMessage(this, kMsgChosenIndex, item, 0, 0);
  return AimChosen(member, Menu::kUseItem, item, info->GetAttr(kItemTargetAttr), info->name == "세이지");
}

void CSelvarinFrame::ValidateFlee(CBattlePlayer& member) {
  CSession& session = CSession::GetInstance();
  const std::vector<std::string>& refusals = m_battleSet.fleeRefusals;
  const char* text = nullptr;
  // When the battle set lists refusals, flight always fails with a randomly picked one; otherwise
  // the session rolls the escape.
  if (!refusals.empty()) {
    text = refusals[static_cast<size_t>(platform::Rand()) % refusals.size()].c_str();
  } else if (!session.RollEscape()) {
    text = "도주 실패";
  }
  // A granted flight leaves m_command as kFlee, which ValidateBattleCommand then treats as the
  // turn's command.
  if (text == nullptr) return;  // the battle mode runs away from here
  // A refused flight still spends the turn: the command becomes the placeholder, acting starts and
  // the gauge is emptied.
  m_command = Menu::kPlaceholder;
  StartActing();
  member.m_timeGauge = 0.0f;
  ShowBattleText(text);
}

void CSelvarinFrame::ValidateEquip(CBattlePlayer& member, int row) {
  const int item = RowOf(CItemList::GetInstance().Indexes(), row, "item list");
  if (item < 0) return;
  // A successful equip shows nothing; a refusal shows the item's name before the message.
  if (CSession::GetInstance().Equip(member.m_battleId[0], item)) return;
  const ITM* info = CItemMgr::GetInstance().GetItem(item);
  const std::string text = (info != nullptr ? info->name : std::string()) + " 장착할 수 없습니다";
  ShowBattleText(text.c_str());
}

bool CSelvarinFrame::ValidateCastCommand(CBattlePlayer& member, int command, int row) {
  CSession& session = CSession::GetInstance();
  const int position = member.m_battleId[0];
  if (command == Menu::kCastMagic) {
    const int magic = RowOf(CMagicList::GetInstance().Indexes(), row, "magic list");
    const MagicTypeInfo* info = magic >= 0 ? CMagicMgr::GetInstance().GetMagicTypeInfo(magic) : nullptr;
    if (info == nullptr) return true;
    // The partner is told before the cast check, so it is told even when the cast is then refused.
    if (CMagicMgr::GetInstance().TestMagic(magic)) TellPartner(member);
    int reason = 0;
    // The refusal text comes from MagicRefusal with the session's reason; true still plays the
    // menu sound.
    if (!session.CanCastMagic(position, magic, &reason)) {
      ShowBattleText(MagicRefusal(reason));
      return true;
    }
    member.OnMessage(this, kMsgChosenIndex, magic, 0, 0);
    return AimChosen(member, Menu::kCastMagic, magic, info->targetType, info->name == "리저렉션");
  }
  const int skill = RowOf(CSkillList::GetInstance().Indexes(), row, "skill list");
  const SkillTypeInfo* info = skill >= 0 ? CSkillMgr::GetInstance().GetSkillTypeInfo(skill) : nullptr;
  if (info == nullptr) return true;
  // The weapon is checked before the cost, which decides which caption shows when both are
  // lacking.
  if (!session.HasWeaponEquipped(position)) {
    ShowBattleText(kNoWeapon);
    return true;
  }
  if (!session.CanPaySkillCost(position, skill)) {
    ShowBattleText("스킬포인트가 부족합니다");
    return true;
  }
  member.OnMessage(this, kMsgChosenIndex, skill, 0, 0);
  return AimChosen(member, Menu::kUseSkill, skill, info->targetType, info->name == "사혈_삼릉침술(瀉血_三稜針術)");
}

// A party member partner then enters its joint cast.
void CSelvarinFrame::TellPartner(CBattlePlayer& member) {
  CBattleActor* partner = CSession::GetInstance().FindPartnerActor(&member);
  // m_partner is overwritten every time, with null when there is no partner.
  m_partner = partner;
  if (partner != nullptr) partner->OnMessage(this, kMsgPartnerCast, 0, 0, 0);
}

// By the target kind: an ally (a revival first checks who has fallen), an
// enemy, a ground point, or the member itself at once.
bool CSelvarinFrame::AimChosen(CBattlePlayer& member, int command, int chosen, int targetKind, bool revival) {
  // The chosen index and target kind stay on the frame for the aiming phases and for paying the
  // cost.
  m_chosenIndex = chosen;
  m_selectKind = targetKind;
  switch (targetKind) {
    case kAimAlly:
      // A revival on an ally goes through CheckRevival instead of the ally list.
      return revival ? CheckRevival() : EnterTargetPhase(kPhaseAllyTarget, 1);
    case kAimEnemy:
      return EnterTargetPhase(kPhaseAttackTarget, 0);
    case kAimGround:
      EnterGroundPhase();
      return true;
    default:
      break;
  }
  // Any other target kind acts at once: the member is ordered with itself as the target and the
  // cost is paid immediately.
  StartActing();
  member.OnMessage(this, kMsgOrder, AsValue(&member), command, 0);
  PayChosenCost(member);
  return true;
}

bool CSelvarinFrame::CheckRevival() {
  const CSelvarinContext* context = GetContext();
  // The count includes the current member; without a context it is 0.
  const auto standing = context != nullptr ? std::count_if(context->m_battleParty.begin(), context->m_battleParty.end(), Standing) : 0;
  // Example: four standing members refuse a revival; three go on to the fallen list.
  if (standing >= kStandingForNoRevival) {
    ShowBattleText("사용할 수 없습니다");
    return true;
  }
  if (BuildTargetList(3) == 0) {
    ShowBattleText("치료할 대상이 없습니다");
    return true;
  }
  // The list built for kind 3 stays for the ally phase.
  m_battlePhase = kPhaseAllyTarget;
  return true;
}

void CSelvarinFrame::PayChosenCost(const CBattleActor& member) {
  CSession& session = CSession::GetInstance();
  // Only magic and skills are paid for here; items cost nothing at this point.
  if (m_command == Menu::kCastMagic) session.PayMagicCost(member.m_battleId[0], m_chosenIndex);
  if (m_command == Menu::kUseSkill) session.PaySkillCost(member.m_battleId[0], m_chosenIndex);
}

// ---- Aiming ----

bool CSelvarinFrame::MoveTargetCursor() {
  const CMouse& mouse = CMouse::GetInstance();
  bool over = false;
  const std::list<PickRegion>& regions = g_pickRegionList.Regions();
  // Regions are searched from the back of the list, and the first one under the mouse decides.
  for (auto it = regions.rbegin(); it != regions.rend(); ++it) {
    const PickRegion& r = *it;
    // The bounds are strict, so a point on a region's edge does not count.
    if (r.kind != kTargetPick || mouse.m_x <= r.x0 || mouse.m_x >= r.x1 || mouse.m_y <= r.y0 || mouse.m_y >= r.y1) {
      continue;
    }
    over = true;
    // A mouse that has not moved still counts as over, but leaves the cursor where the keys put
    // it.
    if (mouse.m_dx == 0 && mouse.m_dy == 0) break;
    for (int i = 0; i < m_targetCount; ++i) {
      if (m_targetList[static_cast<size_t>(i)] == r.actor2d) m_targetCursor = i;
    }
    break;
  }
  if (m_targetCount > 0) {
    if (Pressed(kPadUp)) --m_targetCursor;
    if (Pressed(kPadDown)) ++m_targetCursor;
    // Up and down wrap around. Example: three targets with the cursor at 0 and up pressed go to 2.
    if (m_targetCursor < 0) m_targetCursor = m_targetCount - 1;
    if (m_targetCursor >= m_targetCount) m_targetCursor = 0;
  }
  return over;
}

void CSelvarinFrame::MoveGroundCursor(float* x, float* z) {
  GroundCursor& cursor = m_groundCursor;
  const CMouse& mouse = CMouse::GetInstance();
  // Each button names a direction on the screen, tried in this order.
  static constexpr struct {
    size_t button;
    int code;
  } kKeys[] = {{3, 2}, {4, 6}, {2, 4}, {5, 0}};
  int code = -1;
  for (const auto& key : kKeys) {
    if (Pressed(key.button)) {
      code = key.code;
      break;
    }
  }
  if (code >= 0) {
    // A key press switches to key mode; any mouse movement switches back.
    cursor.keyMode = 1;
  } else if (mouse.m_dx != 0 || mouse.m_dy != 0) {
    cursor.keyMode = 0;
  }
  CSelvarinView* view = GetView();
  const C3dGround* ground = GetContext() != nullptr ? GetContext()->m_pGround : nullptr;
  const C3dGroundPickInfo* cell = nullptr;
  if (view != nullptr) {
    if (cursor.keyMode == 0) {
      // Mouse mode drops the key offset and picks the cell under the mouse.
      cursor.dx = cursor.dz = 0;
      cell = C3dGroundPickInfo::Pick(view->m_groundPicks, static_cast<float>(mouse.m_x), static_cast<float>(mouse.m_y));
    } else {
      if (code >= 0) {
        // Example: code 2 with the camera at heading 90 (sector 2) becomes code 4, which steps dz
        // by +1.
        StepCell((code + HeadingSector(view->m_yaw)) % 8, &cursor.dx, &cursor.dz);
        cursor.dx = std::clamp(cursor.dx, -kGroundReach, kGroundReach);
        cursor.dz = std::clamp(cursor.dz, -kGroundReach, kGroundReach);
      }
      const float width = m_pRC != nullptr ? static_cast<float>(m_pRC->ViewWidth()) : 640.0f;
      const float height = m_pRC != nullptr ? static_cast<float>(m_pRC->ViewHeight()) : 480.0f;
      // The key offset is applied to the cell at the screen's centre, assumed 640 by 480 without a
      // render context.
      cell = C3dGroundPickInfo::Pick(view->m_groundPicks, width / 2.0f, height / 2.0f);
    }
  }
  // No cell under the point keeps the one chosen before.
  if (cell != nullptr) {
    cursor.cellX = cell->m_column + cursor.dx;
    cursor.cellZ = cell->m_row + cursor.dz;
  }
  // Without a ground the size is 0 and the point is 0, 0.
  const int32_t size = ground != nullptr ? ground->CellSize() : 0;
  const int32_t columns = ground != nullptr ? ground->Width() : 0;
  const int32_t rows = ground != nullptr ? ground->Height() : 0;
  *x = static_cast<float>(size * (cursor.cellX - columns / 2) + size / 2);
  *z = static_cast<float>(size * (cursor.cellZ - rows / 2) + size / 2);
}

void CSelvarinFrame::RunTargetSelection() {
  const bool over = MoveTargetCursor();
  // A key confirms anywhere, but a click confirms only over a target region.
  const bool confirm = TakeConfirmKey() || (over && TakeClick());
  CActor* target = m_targetCount > 0 ? m_targetList[static_cast<size_t>(m_targetCursor)] : nullptr;
  if (!confirm) {
    // Until confirmed, the look target follows the cursor.
    if (target != nullptr) m_lookTarget = target;
    return;
  }
  auto* member = dynamic_cast<CBattlePlayer*>(m_commandActor);
  if (member == nullptr || target == nullptr) return;
  PlayWave(kAimSound);
  StartActing();
  // A target that is not a party member is remembered as the enemy, any other as the ally, for the
  // next list.
  if (dynamic_cast<CBattlePlayer*>(target) == nullptr) {
    m_lastEnemyTarget = target;
  } else {
    m_lastAllyTarget = target;
  }
  // The special flag is 1 only for an attack with combat points exactly full.
  const int32_t special = m_command == Menu::kAttack && member->m_record != nullptr && member->m_record->cp == PlayerData::kFullCombatPoints;
  member->OnMessage(this, kMsgOrder, AsValue(target), m_command, special);
  // The cost is paid after the order is given.
  PayChosenCost(*member);
}

void CSelvarinFrame::RunGroundSelection() {
  float x = 0.0f, z = 0.0f;
  MoveGroundCursor(&x, &z);
  // Unlike target selection, a click anywhere confirms.
  if (!TakeConfirmKey() && !TakeClick()) return;
  auto* member = dynamic_cast<CBattlePlayer*>(m_commandActor);
  if (member == nullptr) return;
  PlayWave(kAimSound);
  m_groundSelect = 0;
  // The member gets pointers to the local x and z, which are valid only during this call.
  member->OnMessage(this, kMsgWalkPoint, reinterpret_cast<intptr_t>(&x), reinterpret_cast<intptr_t>(&z), 0);
  // An item of the area kind lands on the chosen point as well; refused
  // here it would leave the member in this phase for good.
  if (m_command != Menu::kMove && m_command != Menu::kUseItem && m_command != Menu::kCastMagic &&
      m_command != Menu::kUseSkill) {
    DebugLog("Error In\t( case BM_SELECT_GROUND )");
    return;
  }
  // The order carries the actor under the target cursor from the last list built, or null when it
  // is empty.
  CActor* highlighted = m_targetCount > 0 ? m_targetList[static_cast<size_t>(m_targetCursor)] : nullptr;
  StartActing();
  member->OnMessage(this, kMsgOrder, AsValue(highlighted), m_command, 0);
  // Aimed at the ground, a magic or skill is paid for as one aimed at a
  // participant.
  PayChosenCost(*member);
}
