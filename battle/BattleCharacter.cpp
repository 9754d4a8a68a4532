// The scheme every character form shares: own codes and their sheets, the
// chosen skill's route, the run-in and the blows, read from the form's table.
#include <string>

#include "battle/BattleCharacters.h"
#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "engine/Wave.h"
#include "field/SelvarinFrame.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"
#include "session/ITM.h"
#include "session/ItemMgr.h"
#include "session/Session.h"
#include "session/SkillMgr.h"

using namespace battleform;

namespace {
namespace battlecharacter {

// Code that PauseBattle sends to the game frame's OnMessage, with the tick count as the first
// value.
enum FrameMessage : int { kPauseBattle = 10 };

// Length and colour that SetAfterimage gets with mode 0 when a form code is entered, and on each
// tick after a hit row's trailOffAfter.
constexpr int32_t kTrailOffLength = 10;
constexpr int32_t kTrailOffColour = static_cast<int32_t>(0x88FFFFFFu);
// KeepTrail compares the current afterimage colour with this one, so a trail of another colour is
// set again rather than kept.
constexpr int32_t kApproachColour = static_cast<int32_t>(0x88FFFFFFu);
// SpecialStart and a hit row with trailOn use this trail; SpecialStart also spawns kStartEffect
// and pauses the battle for kStartPause ticks.
constexpr int32_t kStartLength = 20;
constexpr int32_t kStartColour = static_cast<int32_t>(0xFF8080FFu);
constexpr int32_t kStartEffect = 1011;
constexpr int32_t kStartPause = 30;
// Hit writes this into m_hitGuardTicks on every tick of a row that is not a spell.
constexpr int32_t kHeldGuard = 3;  // a special move is not broken off by blows
// An approach row with stuckGivesUp gives up once m_bumpTicks passes this count.
constexpr int32_t kStuckBumps = 55;
// Speed RunToward gets while running in; hit rows run at their own row.run instead.
constexpr float kApproachSpeed = 0.7f;

// Linear search that returns the first row with the code, or nullptr; a code listed twice only
// ever reaches its first row.
template <class Row>
const Row* FindRow(std::span<const Row> rows, int32_t code) {
  for (const Row& row : rows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// An id matches a range when lo <= id <= hi; a range with a negative lo never matches, so it works
// as an empty slot. Example: {{10,12},{-1,0}} matches 10, 11 and 12 only.
bool InRanges(const std::array<IdRange, 2>& ranges, int32_t id) {
  for (const IdRange& r : ranges) {
    if (r.lo >= 0 && id >= r.lo && id <= r.hi) return true;
  }
  return false;
}

// Both the .act and the .spr must be loadable under the stem; one without the other counts as
// missing.
bool SheetsExist(const std::string& stem) {
  CResMgr& res = CResMgr::GetInstance();
  return res.GetResAs<CActRes>(stem + ".act") != nullptr && res.GetResAs<CSprRes>(stem + ".spr") != nullptr;
}

}  // namespace battlecharacter
}  // namespace

// ---- What the member wears and chose ----

int32_t CBattleCharacter::WeaponClass() const {
  // Returns -1 for no record, a weapon index outside the item manager's count, or an item that is
  // not of the weapon kind; otherwise the item's attribute 7.
  if (m_record == nullptr) return -1;
  const CItemMgr& items = CItemMgr::GetInstance();
  const int32_t weapon = m_record->weapon;
  if (weapon < 0 || weapon >= items.GetCount()) return -1;
  const ITM& item = *items.GetItem(weapon);
  return item.kind == kItemWeapon ? item.GetAttr(7) : -1;
}

// Empty for no record or an out-of-range index; unlike WeaponClass it does not check the item's
// kind.
std::string CBattleCharacter::WeaponName() const {
  if (m_record == nullptr) return {};
  const CItemMgr& items = CItemMgr::GetInstance();
  const int32_t weapon = m_record->weapon;
  return weapon >= 0 && weapon < items.GetCount() ? items.GetItem(weapon)->name : std::string{};
}

std::string CBattleCharacter::ChosenSkillName() const {
  // The name is empty when the skill manager has no entry for m_chosenIndex.
  const SkillTypeInfo* skill = CSkillMgr::GetInstance().GetSkillTypeInfo(m_chosenIndex);
  return skill != nullptr ? skill->name : std::string{};
}

int32_t CBattleCharacter::RouteSkill(const Form& form) const {
  // A kSkill row matches when the chosen index is within lo..hi, a kWeaponClass row when
  // WeaponClass() equals lo, a kWeaponName row when the worn weapon's name equals name.
  const auto matches = [this](const RouteRow& row) {
    switch (row.by) {
      case RouteBy::kSkill:
        return m_chosenIndex >= row.lo && m_chosenIndex <= row.hi;
      case RouteBy::kWeaponClass:
        return WeaponClass() == row.lo;
      case RouteBy::kWeaponName:
        return WeaponName() == row.name;
    }
    return false;
  };
  // form.route is tried before form.groups, each in order, and the first match wins; the base
  // forms' rows are not read here.
  for (std::span<const RouteRow> rows : {form.route, form.groups}) {
    for (const RouteRow& row : rows) {
      if (matches(row)) return row.code;
    }
  }
  // The default is the weapon's run-in, which would strike a member the
  // skill is meant for (a cure): at its own side the skill is used where the
  // member stands.
  const bool atOwnSide = m_target != nullptr && m_target->m_battleId[1] == 1;
  // Example: a default of kActApproach, a target whose m_battleId[1] is 1, and a kActSkillHit2 row
  // in this form or a base gives kActSkillHit2; any other default is returned unchanged.
  if (form.routeDefault == kActApproach && atOwnSide && HasHit(form, kActSkillHit2)) return kActSkillHit2;
  return form.routeDefault;
}

bool CBattleCharacter::HasHit(const Form& form, int32_t code) {
  // Follows the base chain, so a second form also finds the hit rows of its first form.
  for (const Form* f = &form; f != nullptr; f = f->base) {
    if (battlecharacter::FindRow(f->hits, code) != nullptr) return true;
  }
  return false;
}

// ---- Entering a code ----

void CBattleCharacter::SetFormAction(const Form& form, int32_t code) {
  SetAfterimage(0, battlecharacter::kTrailOffLength, battlecharacter::kTrailOffColour);
  m_hitStrength = 0;
  // Only this form's own rows are searched; a code without one plays on the own sheet through the
  // party member's SetAction.
  const OwnRow* row = battlecharacter::FindRow(form.rows, code);
  if (row == nullptr) {
    UseOwnSheet();
    CBattlePlayer::SetAction(code);
    return;
  }
  if (!UseSheet(form, *row)) UseOwnSheet();
  // Reset on every own code, so a hop row that ends early through another code leaves no lowered
  // gravity behind.
  m_gravityFactor = 1.0f;  // a hop broken off does not float on
  // Base frame, delay and mode come from the row whether the special sheet loaded or the own sheet
  // is used.
  SetAnimation(row->base, row->delay, row->mode);
  if (row->enterSound != nullptr) PlayWave(row->enterSound);
  // The qualified call reaches CBattleActor's SetAction directly and skips the party member's own
  // handling of the code.
  CBattleActor::SetAction(code);
}

// A special sheet or pose the data lacks is logged and the row plays on the
// own sheet, so that a once-row still ends.
bool CBattleCharacter::UseSheet(const Form& form, const OwnRow& row) {
  // False means the own sheet: the row asks for it or names no sheet.
  if (row.sheet == Sheet::kOwn || row.name == nullptr) return false;
  std::string name = row.name;
  // A pose row with a second pose picks either name with even odds, by the parity of Rand().
  if (row.sheet == Sheet::kPose && row.secondPose != nullptr && platform::Rand() % 2 == 0) name = row.secondPose;
  if (row.byWeapon) {
    const int32_t weaponClass = WeaponClass();
    const WeaponSuffix* found = nullptr;
    // The loop does not stop at a match, so when two suffixes share a weapon class the later one
    // wins.
    for (const WeaponSuffix& s : form.weaponSuffixes) {
      if (s.weaponClass == weaponClass) found = &s;
    }
    if (found == nullptr) {
      if (form.noWeaponSheet != nullptr) {
        DebugLog(form.noWeaponSheet);
      } else {
        DebugLogf("CBattleCharacter::SetAction - no sheet %s for weapon class %d", row.name, weaponClass);
      }
      return false;
    }
    // A pose row takes poseSuffix when it has one, otherwise the plain suffix.
    name += row.sheet == Sheet::kPose && found->poseSuffix != nullptr ? found->poseSuffix : found->suffix;
  }
  // A move sheet gets the form's suffix after the weapon suffix. Example: name "X", weapon suffix
  // "_a" and form suffix "2" give "X_a2".
  if (row.sheet == Sheet::kMove && form.suffix != nullptr) name += form.suffix;
  // Poses are read from one folder and every other special sheet from another.
  const std::string stem =
      std::string(row.sheet == Sheet::kPose ? "주연급\\승리포즈\\" : "주연급\\전투\\특수동작\\") + name;
  if (!battlecharacter::SheetsExist(stem)) {
    DebugLog("CBattleCharacter::SetAction - no sheet " + stem);
    return false;
  }
  // The names change only after both files are found; a failure returns false and the caller
  // switches to the own sheet.
  m_actName = stem + ".act";
  m_sprName = stem + ".spr";
  return true;
}

// ---- Orders ----

bool CBattleCharacter::TakeFormOrder(const Form& form, int code, intptr_t target, intptr_t kind, intptr_t flag) {
  // Any other message returns false so the caller can hand it on.
  if (code != kMsgOrder) return false;
  if (IsDown()) return true;  // ignored, as the base ignores it
  // The first row whose kind matches wins; a negative row flag accepts any flag.
  for (const OrderRow& row : form.orders) {
    if (row.kind != kind || (row.flag >= 0 && row.flag != flag)) continue;
    // The value is read as an object pointer; when it is not a battle actor the previous target
    // stays.
    if (auto* given = dynamic_cast<CBattleActor*>(reinterpret_cast<CObject*>(target))) m_target = given;
    // Gauge and tick count are cleared before SetAction, so the new code's tick checks count from
    // zero.
    m_timeGauge = 0.0f;
    m_tickCount = 0;
    // A negative guardTicks leaves the current guard untouched.
    if (row.guardTicks >= 0) m_hitGuardTicks = row.guardTicks;
    // Combat points are cleared only when the row asks and a record exists.
    if (row.clearCombatPoints && m_record != nullptr) m_record->cp = 0;
    SetAction(row.code);
    return true;
  }
  return false;
}

// ---- One tick ----

int CBattleCharacter::UpdateFormAction(const Form& form, int32_t code) {
  for (const Form* f = &form; f != nullptr; f = f->base) {
    // Hooks are tried from this form down through its bases, and the first that returns true takes
    // the tick.
    if (f->hook != nullptr && f->hook(*this, code)) return 1;
  }
  // kActAttack and kActSpecialSkill are handled before any table lookup, so approach or hit rows
  // for these codes are never reached.
  if (code == kActAttack) {
    Strike(form);
    return 1;
  }
  if (code == kActSpecialSkill) {
    // The start effect and pause come once, on the tick the special skill is routed.
    if (form.routeStarts) {
      SpawnEffect(battlecharacter::kStartEffect);
      PauseBattle(battlecharacter::kStartPause);
    }
    SetAction(RouteSkill(form));
    return 1;
  }
  // The nearest form that names the code says how it goes: a run-in in one
  // form may be a standing blow in another.
  for (const Form* f = &form; f != nullptr; f = f->base) {
    if (const ApproachRow* row = battlecharacter::FindRow(f->approaches, code)) {
      // Approach gets the outer form for its style, not the form in the chain that held the row.
      Approach(form, *row);
      return 1;
    }
    if (const HitRow* row = battlecharacter::FindRow(f->hits, code)) {
      Hit(*row);
      return 1;
    }
  }
  // A code no form names falls to the party member's update.
  return CBattlePlayer::UpdateAction(code);
}

// The strike hits on its hit frame and ends by the attack mode.
void CBattleCharacter::Strike(const Form& form) {
  if (m_target == nullptr) {
    SetAction(kActIdle);
    return;
  }
  // The member turns toward the target on every tick of the strike.
  FaceToward(m_target->m_pos.x, m_target->m_pos.z);
  // A form that shoots arrows launches a bullet; any other resolves a weapon attack with reach
  // 1.0.
  if (CheckHitFrame() != 0) ResolveBlow(form.shootsArrows ? Resolve::kArrow : Resolve::kWeapon, 1.0f);
  if (m_holdLast == 0) return;
  // Until m_holdLast is set the strike keeps running; then attack mode 0 walks back, 1 idles and
  // any other value defends.
  SetAction(m_attackMode == 0 ? kActWalkBack : m_attackMode == 1 ? kActIdle : kActDefend);
}

void CBattleCharacter::Approach(const Form& form, const ApproachRow& row) {
  float x = 0.0f, z = 0.0f;
  // No goal point, such as a missing target, ends the run-in idle.
  if (!GoalPoint(row.goal, &x, &z)) {
    SetAction(kActIdle);
    return;
  }
  const ApproachStyle& style = form.approach;
  // A positive row trailEveryTick is both the trail length and the switch to keep the trail each
  // tick; otherwise the style's length is kept each tick only if the style says so, else set once
  // on tick 1.
  const int32_t trail = row.trailEveryTick > 0 ? row.trailEveryTick : style.trailLength;
  if (row.trailEveryTick > 0 || style.trailEveryTick) {
    KeepTrail(trail);
  } else if (m_tickCount == 1) {
    SetAfterimage(1, trail, battlecharacter::kApproachColour);
  }
  const int32_t every = row.soundEvery > 0 ? row.soundEvery : style.soundEvery;
  // The row's soundEvery overrides the style's. Example: every 4 plays on ticks 4, 8, 12 and so
  // on.
  if (style.sound != nullptr && every > 0 && m_tickCount % every == 0) PlayWave(style.sound);
  // A row that names a skill for an immediate hit starts the hit code before any movement on this
  // tick.
  if (row.atOnceFor != nullptr && ChosenSkillName() == row.atOnceFor) {
    SetAction(row.hitCode);
    return;
  }
  RunToward(x, z, battlecharacter::kApproachSpeed);
  // Example: within 50, otherWithin 120 and a chosen index in otherSkills make the hit start once
  // the goal is under 120 away.
  const bool other = battlecharacter::InRanges(row.otherSkills, m_chosenIndex) ||
                     (row.otherSkillName != nullptr && ChosenSkillName() == row.otherSkillName);
  // The distance is measured after this tick's run.
  if (DistanceXZ(x, z) < (other ? row.otherWithin : row.within)) {
    SetAction(row.hitCode);
    return;
  }
  // Past giveUpAfter ticks, or stuck when the row allows it, the run-in ends in giveUpCode; a
  // negative giveUpGauge leaves the time gauge as it is.
  if (m_tickCount > row.giveUpAfter || (row.stuckGivesUp && m_bumpTicks > battlecharacter::kStuckBumps)) {
    if (row.giveUpGauge >= 0.0f) m_timeGauge = row.giveUpGauge;
    SetAction(row.giveUpCode);
  }
}

void CBattleCharacter::Hit(const HitRow& row) {
  // A spell row neither refreshes the guard nor needs a target.
  if (!row.spell) {
    m_hitGuardTicks = battlecharacter::kHeldGuard;
    if (m_target == nullptr) {
      SetAction(kActIdle);
      return;
    }
  }
  if (m_tickCount == 1) FirstTickOfHit(row);
  // lateStart gives the special start on a later tick than the first.
  if (row.lateStart > 0 && m_tickCount == row.lateStart) SpecialStart();
  if (row.tickSound != nullptr &&
      (row.soundEvery > 0 ? m_tickCount % row.soundEvery == 0 : m_tickCount == row.soundTick)) {
    PlayWave(row.tickSound);
  }
  FaceGoal(row.face);
  // Only the first slot's lo decides that there is no limit; otherwise the chosen index must lie
  // in one of the ranges.
  const bool runs = row.runOnlyFor[0].lo < 0 || battlecharacter::InRanges(row.runOnlyFor, m_chosenIndex);
  if (row.run > 0.0f && runs && (!row.runAfterEnd || m_holdLast != 0)) {
    float x = 0.0f, z = 0.0f;
    // A row that faces no goal still runs toward the target.
    if (GoalPoint(row.face == Goal::kNone ? Goal::kTarget : row.face, &x, &z)) RunToward(x, z, row.run);
  }
  const bool atEnd = m_holdLast != 0;
  // kFrame compares m_motion with resolveTick; reaching the animation's end also counts.
  const bool atFrame = m_motion >= row.resolveTick || atEnd;
  bool resolve = false;
  switch (row.resolveAt) {
    case When::kHitFrame:
      resolve = row.resolve != Resolve::kNone && CheckHitFrame() != 0;
      break;
    case When::kEnd:
      resolve = atEnd;
      break;
    case When::kTick:
      resolve = m_tickCount == row.resolveTick;
      break;
    case When::kFrame:
      // atFrame stays true on later ticks, so m_blowDone, cleared on tick 1, keeps this blow to
      // one.
      resolve = atFrame && !m_blowDone;
      break;
    case When::kAfterTick:
      resolve = m_tickCount > row.resolveTick;
      break;
  }
  // While the chosen skill's name equals repeatFor, every repeatEvery-th tick also resolves a
  // blow, on top of the timing above.
  if (row.repeatEvery > 0 && row.repeatFor != nullptr && m_tickCount % row.repeatEvery == 0 &&
      ChosenSkillName() == row.repeatFor) {
    resolve = true;
  }
  // A row with Resolve::kNone never deals a blow, whatever its timing.
  if (resolve && row.resolve != Resolve::kNone) {
    m_blowDone = true;
    Blow(row);
  }
  if (row.trailOffAfter >= 0 && m_tickCount > row.trailOffAfter) SetAfterimage(0, battlecharacter::kTrailOffLength, battlecharacter::kTrailOffColour);
  bool ends = false;
  // kTick and kHitFrame fall to the default and end exactly on endTick; kFrame ends at m_motion >=
  // endTick or at the animation's end.
  switch (row.endAt) {
    case When::kEnd:
      ends = atEnd;
      break;
    case When::kAfterTick:
      ends = m_tickCount > row.endTick;
      break;
    case When::kFrame:
      ends = m_motion >= row.endTick || atEnd;
      break;
    default:
      ends = m_tickCount == row.endTick;
      break;
  }
  // Ending comes first; idleAfter only applies to a row that has not ended this tick.
  if (ends) {
    EndHit(row);
  } else if (row.idleAfter > 0 && m_tickCount > row.idleAfter) {
    SetAction(kActIdle);
  }
}

void CBattleCharacter::FirstTickOfHit(const HitRow& row) {
  m_blowDone = false;
  FaceGoal(row.faceFirst);
  // A hop lifts the member with the row's speed and gravity factor; EndHit undoes this for any row
  // with a hopSpeed.
  if (row.hopSpeed != 0.0f) {
    m_velocity.y = row.hopSpeed;
    m_inAir = 1;
    m_gravityFactor = row.hopGravity;
  }
  if (row.trailOn) SetAfterimage(1, battlecharacter::kStartLength, battlecharacter::kStartColour);
  if (row.start) SpecialStart();
  if (row.caption != nullptr) PostFrameMessage(row.caption);
  if (row.firstEffect != 0) SpawnEffect(row.firstEffect);
  if (row.firstPause != 0) PauseBattle(row.firstPause);
}

void CBattleCharacter::Blow(const HitRow& row) {
  // skillId replaces the chosen index before the strength check, so ChosenSkillName below reads
  // the new skill.
  if (row.skillId >= 0) m_chosenIndex = row.skillId;
  const Strength& s = row.strength;
  if (s.low >= 0) {
    const bool lowApplies = s.onlyFor == nullptr || ChosenSkillName() == s.onlyFor;
    // Example: low 1, high 3, from 20 and no onlyFor give 1 on tick 12 and 3 on tick 25; an
    // onlyFor naming another skill always gives 3.
    m_hitStrength = lowApplies && m_tickCount < s.from ? s.low : s.high;
    // The hit rules read the strength as the hit's kind.
    m_hitKind = m_hitStrength;
  }
  ResolveBlow(row.resolve, row.reach);
}

void CBattleCharacter::EndHit(const HitRow& row) {
  if (row.hopSpeed != 0.0f) {
    m_gravityFactor = 1.0f;
    m_inAir = 0;
    m_velocity.y = 0.0f;
  }
  // idleFor overrides the row's end when the chosen skill has that name.
  if (row.idleFor != nullptr && ChosenSkillName() == row.idleFor) {
    SetAction(kActIdle);
    return;
  }
  switch (row.end) {
    case End::kReturn:
      SetAction(kActWalkBack);
      break;
    case End::kIdle:
      SetAction(kActIdle);
      break;
    case End::kDefend:
      SetAction(kActDefend);
      break;
    case End::kNext:
      SetAction(row.next);
      break;
  }
}

void CBattleCharacter::ResolveBlow(Resolve kind, float reach) {
  // Each kind calls one session routine with the member's position; only the weapon attack uses
  // reach.
  CSession& session = CSession::GetInstance();
  switch (kind) {
    case Resolve::kSkill:
      session.ResolveSkill(Position(), true);
      break;
    case Resolve::kWeapon:
      session.ResolveWeaponAttack(Position(), true, reach);
      break;
    case Resolve::kMagic:
      session.ResolveMagic(Position(), true);
      break;
    case Resolve::kArrow:
      session.LaunchBullet(Position(), true);
      break;
    case Resolve::kNone:
      break;
  }
}

void CBattleCharacter::SpecialStart() {
  // Runs on tick 1 of rows with start, or on their lateStart tick.
  SetAfterimage(1, battlecharacter::kStartLength, battlecharacter::kStartColour);
  SpawnEffect(battlecharacter::kStartEffect);
  PauseBattle(battlecharacter::kStartPause);
}

// Kept on every tick, its sound only when it comes on.
void CBattleCharacter::KeepTrail(int32_t length) {
  // Setting the afterimage only when it is off or differs lets this run every tick without
  // restarting the trail.
  if (m_afterimage == 0 || m_afterimageLength != length || m_afterimageColour != battlecharacter::kApproachColour) {
    SetAfterimage(1, length, battlecharacter::kApproachColour);
  }
}

void CBattleCharacter::PauseBattle(int32_t ticks) {
  // Without a game frame the battle does not pause.
  if (CSelvarinFrame* frame = GetGameFrame()) frame->OnMessage(this, battlecharacter::kPauseBattle, ticks, 0, 0);
}

bool CBattleCharacter::GoalPoint(Goal goal, float* x, float* z) const {
  // kNone and a missing target return false and leave x and z unchanged; the walk point always
  // succeeds.
  switch (goal) {
    case Goal::kTarget:
      if (m_target == nullptr) return false;
      *x = m_target->m_pos.x;
      *z = m_target->m_pos.z;
      return true;
    case Goal::kWalkPoint:
      *x = m_targetX;
      *z = m_targetZ;
      return true;
    case Goal::kNone:
      break;
  }
  return false;
}

void CBattleCharacter::FaceGoal(Goal goal) {
  float x = 0.0f, z = 0.0f;
  // Without a goal point the facing stays as it was.
  if (GoalPoint(goal, &x, &z)) FaceToward(x, z);
}
