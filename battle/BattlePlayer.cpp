// A party member's tick, the actions it enters and its sheets.
#include "battle/BattlePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "engine/Wave.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/Random.h"
#include "rules/Condition.h"
#include "session/ItemMgr.h"
#include "session/Session.h"

namespace {
namespace battleplayer {

// Message code FillGauge sends the frame to ask for a turn. It is sent on every tick the member is
// idle with a full gauge.
enum FrameMessage : int { kTurnRequest = 9 };

// OnProcess compares the count of a removed member to this with equality, so the revival attempt
// fires on the single tick the count reaches 600.
constexpr int32_t kRevivalTick = 600;
constexpr float kFullGauge = 100.0f;
// Gauge gained per tick before the session scales it by the member's bonus. Unscaled, an empty
// gauge fills in about 286 ticks.
constexpr float kGaugeStep = 0.35f;
// OnProcess caps the record's combat points at this on every tick that is not in hit stop.
constexpr int32_t kMostCombatPoints = 100;
constexpr float kEntryFall = 0.058f;  // the entering member's own gravity
// SetAction divides the distance to the walk point by this, so entering covers it in about 64
// ticks. For example, a distance of 128 gives a speed of 2 per tick.
constexpr int32_t kEntryTicks = 64;
constexpr int32_t kWalkingFacings = 32;  // the field sheet's eight facings start here
// Text id handed to SpawnBattleMsg for both kinds of guard.
constexpr int32_t kGuardText = 7;
// Entering sets the gauge to a random whole number from 0 to 49, so members do not all reach their
// turns together.
constexpr int32_t kGaugeStart = 50;
// UnderOldAlpha keeps these top bits of the old tint and replaces the rest.
constexpr uint32_t kAlphaMask = 0xFF000000u;
// Every SetAction starts by applying this colour and length to the afterimage.
constexpr int32_t kAfterimageOffColour = static_cast<int32_t>(0x88FFFFFFu);
constexpr int32_t kAfterimageOffLength = 10;

// One row per action code. The three other values are passed to SetAnimation as given.
struct Animation {
  int32_t code;
  int32_t base, delay, mode;
};

constexpr int32_t kOnce = CBattleObject::kPlayOnce;
constexpr int32_t kLoop = CBattleObject::kPlayLoop;

// The animation each action starts; what else an action sets is in
// SetAction.
constexpr std::array kAnimations{
    Animation{kActIdle, 0, 8, kLoop},           Animation{kActApproach, 4, 3, kLoop},
    Animation{kActWalkToPoint, 4, 3, kLoop},    Animation{kActWalkToActor, 4, 3, kLoop},
    Animation{kActWalkBack, 4, 3, kLoop},       Animation{kActAttack, 8, 4, kOnce},
    Animation{kActDamageLight, 12, 4, kOnce},   Animation{kActDamage, 12, 4, kOnce},
    Animation{kActDamageStrong, 12, 4, kOnce},  Animation{kActDamageHeavy, 12, 4, kOnce},
    Animation{kActDying, 64, 3, kOnce},         Animation{kActKnockedUp, 52, 8, kOnce},
    Animation{kActKnockedHigh, 52, 8, kOnce},   Animation{kActKnockedFall, 36, 8, kOnce},
    Animation{kActLying, 64, 8, kOnce},         Animation{kActLyingStill, 64, 8, kOnce},
    Animation{kActGettingUp, 72, 10, kOnce},    Animation{kActGotUp, 72, 10, kOnce},
    Animation{kActDefend, 0, 6, kLoop},         Animation{kActGuard, 16, 6, kOnce},
    Animation{kActGuardPushed, 16, 6, kOnce},   Animation{kActGuardPushedBack, 16, 6, kOnce},
    Animation{kActEnter, 39, 0, kLoop},         Animation{kActJump, 39, 0, kLoop},
    Animation{kActSlide, 20, 8, kOnce},         Animation{kActSlideOn, 20, 8, kOnce},
    Animation{kActLanding, 20, 8, kOnce},       Animation{kActLanded, 20, 8, kOnce},
    Animation{kActGuardRecover, 24, 8, kOnce},  Animation{kActPushOff, 40, 8, kOnce},
    Animation{kActPushedOff, 44, 8, kOnce},     Animation{kActDazed, 48, 8, kLoop},
    Animation{kActDazedToo, 48, 8, kLoop},      Animation{kActThrown, 56, 5, kOnce},
    Animation{kActThrownHigh, 56, 5, kOnce},    Animation{kActThrownFall, 60, 5, kOnce},
    Animation{kActThrownDown, 60, 5, kOnce},    Animation{kActCollapse, 68, 8, kOnce},
    Animation{kActCollapsed, 68, 8, kOnce},     Animation{kActCollapseEnd, 76, 10, kOnce},
    Animation{kActUse, 28, 12, kOnce},          Animation{kActUseStrong, 32, 15, kOnce},
    Animation{kActStunned, 0, 6, kLoop},        Animation{kActKnockedDown, 12, 4, kOnce},
    Animation{kActShieldGuard, 24, 8, kOnce},
};

// Linear search. Codes with no row, such as kActFrozen, kActHeld or kActDefeated, give null, and
// SetAction then leaves the current animation running.
const Animation* FindAnimation(int32_t code) {
  for (const Animation& a : kAnimations) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

// Pairs a shield item's name with the effect id spawned when that shield guards.
struct ShieldEffect {
  std::string_view shield;
  int32_t effect;
};

// GuardWithShield compares the worn item's name to these exactly. A shield with no row here spawns
// no effect.
constexpr std::array kShieldEffects{
    ShieldEffect{"합판", 1052},       ShieldEffect{"우든쉴드", 1044},     ShieldEffect{"레더쉴드", 1035},
    ShieldEffect{"하플론", 1051},     ShieldEffect{"스큐텀", 1040},       ShieldEffect{"펠타쉴드", 1048},
    ShieldEffect{"라운드쉴드", 1032}, ShieldEffect{"소드쉴드", 1039},     ShieldEffect{"버클러", 1037},
    ShieldEffect{"아이언쉴드", 1042}, ShieldEffect{"라지쉴드", 1033},     ShieldEffect{"랜턴쉴드", 1034},
    ShieldEffect{"카이트쉴드", 1046}, ShieldEffect{"포이즌가드", 1049},   ShieldEffect{"나이트쉴드", 1031},
    ShieldEffect{"타워쉴드", 1047},   ShieldEffect{"무제의방패", 1036},   ShieldEffect{"카오스쉴드", 1045},
    ShieldEffect{"오더쉴드", 1043},   ShieldEffect{"샤먼의방패", 1038},   ShieldEffect{"아이기스", 1041},
    ShieldEffect{"폭동진압용방패", 1050},
};

// GuardWithShield picks one of these five with Rand() % 5.
constexpr std::array<const char*, 5> kGuardSounds{"방패가드1.wav", "방패가드2.wav", "방패가드3.wav", "방패가드4.wav",
                                                  "방패가드5.wav"};

// For example, an old tint of 0x80123456 and rgb 0x0033FF give 0x800033FF.
uint32_t UnderOldAlpha(uint32_t old, uint32_t rgb) { return (old & kAlphaMask) | rgb; }

// An empty name gives null without asking the manager. A resource that is not a CActRes also gives
// null.
const CActRes* Animations(const std::string& name) {
  return name.empty() ? nullptr : dynamic_cast<const CActRes*>(CResMgr::GetInstance().GetResStr(name));
}

}  // namespace battleplayer
}  // namespace

// ---- The tick ----

bool CBattlePlayer::OnProcess() {
  CSession& session = CSession::GetInstance();
  // A removed member only post-processes and counts ticks. It runs no physics, gauge or action
  // update.
  if (m_actionCode == kActRemoved) {
    PostProcess();
    if (++m_tickCount == battleplayer::kRevivalTick) session.TryAutoRevive(Position(), true);
    return true;
  }
  // These two count down even during hit stop, so shaking and flashing run out while the member is
  // frozen.
  if (m_shakeTicks > 0) --m_shakeTicks;
  if (m_hitFlash > 0) --m_hitFlash;
  // Hit stop skips everything after this point, including CountDown. Any hit guard set with the
  // stop therefore lasts until the stop ends.
  if (m_hitStopTicks >= 1) {
    --m_hitStopTicks;
    return true;
  }
  CountDown();
  if (m_record != nullptr) m_record->cp = std::min(m_record->cp, battleplayer::kMostCombatPoints);
  session.ProcessException(Position(), true);
  FillGauge();
  // Entering uses its own fall. The sideways velocity is applied once and then cleared, so no push
  // carries over to the next tick.
  if (m_actionCode == kActEnter) {
    FallWhileEntering();
    m_pos.x += m_velocity.x;
    m_pos.z += m_velocity.z;
    m_velocity.x = m_velocity.z = 0.0f;
  } else {
    // The push-off action moves without gravity.
    if (m_actionCode != kActPushOff) ApplyGravity(m_gravityFactor);
    ApplyVelocity();
  }
  UpdateFrame();
  // UpdateAction returning 0 turns into false, which the header describes as the member leaving
  // its place in the party.
  return UpdateAction(m_actionCode) != 0;
}

void CBattlePlayer::CountDown() {
  // Each counter stops at 0 and never goes below it.
  for (int32_t* ticks : {&m_hitGuardTicks, &m_hpFlashTicks, &m_bpFlashTicks}) {
    if (*ticks > 0) --*ticks;
  }
}

// The turn hook goes up on the tick before the gauge is full, so once a
// turn.
void CBattlePlayer::FillGauge() {
  const int32_t code = m_actionCode;
  // The gauge only fills while it is running and the member idles, defends or guards. Any other
  // action freezes it where it is.
  if (m_gaugeRunning == 0 || (code != kActIdle && code != kActDefend && code != kActGuard)) return;
  CSession& session = CSession::GetInstance();
  const float step = session.ScaleByBonus(battleplayer::kGaugeStep, Position(), true);
  m_timeGauge += step;
  // The test looks one step ahead. For example, at 99.5 with a step of 0.35, the gauge becomes
  // 99.85, and 99.85 + 0.35 >= 100, so the hook fires now. The next tick adds 0.35 to reach 100.2,
  // which is capped to 100 and fails the first half of the test.
  if (m_timeGauge < battleplayer::kFullGauge && m_timeGauge + step >= battleplayer::kFullGauge) {
    ++m_turnCount;
    if (m_record != nullptr) session.RaiseTurnHook(m_record->engname, m_turnCount);
  }
  m_timeGauge = std::min(m_timeGauge, battleplayer::kFullGauge);
  // The exact comparison relies on the cap just above. Only an idle member asks for its turn; a
  // defending or guarding one waits at full.
  if (m_timeGauge == battleplayer::kFullGauge && code == kActIdle) {
    if (CSelvarinFrame* frame = GetGameFrame()) frame->OnMessage(this, battleplayer::kTurnRequest, Position(), 1, 0);
  }
}

// Entering falls by its own constant rather than through ApplyGravity.
void CBattlePlayer::FallWhileEntering() { StepFall(battleplayer::kEntryFall); }

// A member without its sheets still counts its ticks, and its one-shot
// actions end at once, so no action waits for an animation forever.
void CBattlePlayer::UpdateFrame() {
  if (!HasSheets()) {
    ++m_tickCount;
    if (m_playMode == kPlayOnce) m_holdLast = 1;
    return;
  }
  CBattleActor::UpdateFrame();
  if (m_actionCode == kActEnter) {
    const CActRes* actions = battleplayer::Animations(m_actName);
    const int32_t last = actions != nullptr ? std::max(actions->GetActionCount() - 1, 0) : 0;
    // The facing is 32 plus the view octant, clamped to the sheet's last action. For example,
    // octant 3 gives 35, and a sheet with only 30 actions clamps it to 29.
    m_action = std::clamp(battleplayer::kWalkingFacings + GetViewOctant(m_angle), 0, last);
    // Changing the facing can leave the motion index past the new action's frames, so it is
    // clamped into range.
    m_motion = std::clamp(m_motion, 0, std::max(FrameCount() - 1, 0));
  }
}

void CBattlePlayer::PostProcess() {
  CBattleActor::PostProcess();
  // The facing is set again after the base post-processing, so the action left at the end of the
  // tick follows the current heading.
  if (m_actionCode == kActEnter && HasSheets()) {
    const CActRes* actions = battleplayer::Animations(m_actName);
    m_action = std::clamp(battleplayer::kWalkingFacings + GetViewOctant(m_angle), 0, std::max(actions->GetActionCount() - 1, 0));
  }
}

void CBattlePlayer::Render(CRC& rc, const Matrix& view) {
  if (m_visible == 0) return;
  CBattleActor::Render(rc, view);
  const CSelvarinFrame* frame = GetGameFrame();
  // The pick region is only added in frame phases 2 and 3.
  if (frame != nullptr && (frame->m_battlePhase == 2 || frame->m_battlePhase == 3)) AddTargetPickRegion(rc, view);
}

// Both are fetched, so that the battle's clean-up finds both loaded.
const CSprRes* CBattlePlayer::GetSprite() {
  // Without a record, the base actor's sprite is used.
  if (m_record == nullptr) return CBattleActor::GetSprite();
  const CActRes* actions = battleplayer::Animations(m_record->battleactname);
  const auto* sprites = m_record->battlesprname.empty()
                            ? nullptr
                            : dynamic_cast<const CSprRes*>(CResMgr::GetInstance().GetResStr(m_record->battlesprname));
  // The sprite sheet is returned only when the act sheet resolves too. Otherwise the result is
  // null.
  return actions != nullptr ? sprites : nullptr;
}

// Switches back from the field sheets that entering and jumping load to the battle sheets the
// record names.
void CBattlePlayer::UseOwnSheet() {
  if (m_record == nullptr) return;
  m_sprName = m_record->battlesprname;
  m_actName = m_record->battleactname;
}

// ---- Actions ----

void CBattlePlayer::SetAction(int32_t code) {
  // Every action starts with these four reset, so no action inherits the previous one's
  // afterimage, gravity, shake or hit strength.
  SetAfterimage(0, battleplayer::kAfterimageOffLength, battleplayer::kAfterimageOffColour);
  m_gravityFactor = 1.0f;
  m_shakeTicks = 0;
  m_hitStrength = 0;
  CSession& session = CSession::GetInstance();
  // Steps taken before the animation starts.
  switch (code) {
    case kActWalkBack:
      // The point is mirrored away from the target at twice the offset. For example, x = 10 with
      // the target at x = 4 gives 10 + 6 * 2 = 22. With no target, the member stays where it is.
      m_returnPoint = m_target != nullptr ? m_pos + (m_pos - m_target->m_pos) * 2.0f : m_pos;
      break;
    case kActDamageLight:
    case kActDamage:
    case kActDamageStrong:
    case kActDamageHeavy:
    case kActShieldGuard:
      // A blow taken while entering does not save entering as the action to go back to. A shield
      // guard always saves the current action and tick, which Resume later restores.
      if (m_actionCode != kActEnter || code == kActShieldGuard) {
        m_resumeAction = m_actionCode;
        m_resumeTick = m_tickCount;
      }
      break;
    case kActDying:
      if (m_record != nullptr) session.RaiseDeathHook(m_record->engname);
      break;
    case kActGuard:
      GuardWithShield();
      SpawnBattleMsg(battleplayer::kGuardText, 0.0f, 0.0f, 0.0f);
      break;
    case kActEnter:
    case kActJump:
      if (m_record != nullptr) {
        // Entering and jumping draw the field figure's sheets. UseOwnSheet switches back to the
        // battle sheets.
        m_sprName = FieldFigureStem(m_record->engname) + ".spr";
        m_actName = FieldFigureStem(m_record->engname) + ".act";
      }
      break;
    case kActDefeated:
      // Defeat marks the record as dying and then has the session recompute its level range.
      if (m_record != nullptr) session.SetCondition(*m_record, kDying, true);
      session.UpdateLevelRange();
      break;
    default:
      break;
  }
  if (const battleplayer::Animation* a = battleplayer::FindAnimation(code)) SetAnimation(a->base, a->delay, a->mode);
  // Steps taken after it.
  switch (code) {
    case kActIdle:
      m_staggered = 0;
      break;
    case kActDamageLight:
    case kActDamage:
    case kActDamageStrong:
    case kActDamageHeavy:
      m_staggered = 1;
      m_inAir = 1;
      break;
    case kActKnockedUp:
      m_velocity.y = -2.0f;
      m_inAir = 1;
      // A knock-up keeps two-thirds of the push it had. For example, -1.8 becomes -1.2.
      m_knockBack = m_knockBack * 2.0f / 3.0f;
      break;
    case kActGuard:
      // Negative knock-back values are the guard pushes. A deeper push comes with a higher lift.
      m_knockBack = -1.0f;
      m_velocity.y = -0.5f;
      m_inAir = 1;
      break;
    case kActGuardPushed:
      m_knockBack = -2.0f;
      m_velocity.y = -1.2f;
      m_inAir = 1;
      break;
    case kActGuardPushedBack:
      m_knockBack = -2.1f;
      m_velocity.y = -2.1f;
      m_inAir = 1;
      break;
    case kActEnter:
      // m_targetX and m_targetZ must already hold the walk point, which kMsgWalkPoint sets.
      m_entrySpeed = DistanceXZ(m_targetX, m_targetZ) / static_cast<float>(battleplayer::kEntryTicks);
      m_target = session.PickRandomEnemy(Position(), true);
      m_inAir = 1;
      m_velocity.y = -2.1f;
      // TakeHit ignores every blow while this is above 0, so a member that has just entered cannot
      // be hit for two counted ticks.
      m_hitGuardTicks = 2;
      m_timeGauge = static_cast<float>(platform::Rand() % battleplayer::kGaugeStart);
      FaceToward(m_targetX, m_targetZ);
      break;
    case kActJump:
    case kActPushedOff:
      m_inAir = 1;
      break;
    case kActGuardRecover:
    case kActKnockedDown:
      m_staggered = 1;
      if (code == kActKnockedDown) m_shakeTicks = 1200;
      break;
    case kActFrozen:
      // These actions have no animation row. Playing once and holding the last frame freezes the
      // member's current pose.
      m_playMode = kPlayOnce;
      m_holdLast = 1;
      m_shakeTicks = 1200;
      // Only the colour bits of the tint change; its alpha is kept.
      m_tint = battleplayer::UnderOldAlpha(m_tint, 0x0033FF);
      break;
    case kActStunned:
      m_shakeTicks = 500;
      break;
    case kActHeld:
    case kActPetrified:
      m_playMode = kPlayOnce;
      m_holdLast = 1;
      if (code == kActPetrified) m_tint = battleplayer::UnderOldAlpha(m_tint, 0x665051);
      break;
    case kActShieldGuard:
      GuardWithShield();
      SpawnBattleMsg(battleplayer::kGuardText, 0.0f, 0.0f, 0.0f);
      m_knockBack = -1.0f;
      m_velocity.y = -0.5f;
      m_inAir = 1;
      break;
    default:
      break;
  }
  // The base step runs last, after every field above has been set for the new action.
  CBattleActor::SetAction(code);
}

bool CBattlePlayer::IsInPinchHP() const { return IsHpBelowQuarter(m_record); }

bool CBattlePlayer::IsInPinchBP() const { return IsBpBelowQuarter(m_record); }

bool CBattlePlayer::IsResumeDisabled() const { return IsNotResumedAfterHit(m_resumeAction); }

// True while dying or in any terminal action. TakeHit, kMsgKill and kMsgOrder all check this
// before acting.
bool CBattlePlayer::IsDown() const { return m_actionCode == kActDying || IsInTerminalAction(); }

void CBattlePlayer::GuardWithShield() {
  if (m_record != nullptr) {
    const CItemMgr& items = CItemMgr::GetInstance();
    const int32_t shield = m_record->shield;
    // A negative index or one past the item count means no shield is worn, so only the sound
    // plays.
    if (shield >= 0 && shield < items.GetCount()) {
      const std::string& name = items.GetItem(shield)->name;
      for (const battleplayer::ShieldEffect& row : battleplayer::kShieldEffects) {
        // The names in the table differ from each other, so at most one effect is spawned.
        if (name == row.shield) SpawnEffect(row.effect);
      }
    }
  }
  // The sound plays even without a record.
  PlayWave(battleplayer::kGuardSounds[static_cast<size_t>(platform::Rand() % 5)]);
}

void CBattlePlayer::RunToward(float x, float z, float speed) {
  FaceToward(x, z);
  SetSpeed(CSession::GetInstance().ScaleByBonus(speed, Position(), true));
}

void CBattlePlayer::RunningSound(const char* wave, int32_t every) const {
  // Plays on tick 1 and then on every multiple of `every`, which must not be 0. For example, with
  // 20 the sound plays on ticks 1, 20, 40 and so on.
  if (m_tickCount == 1 || m_tickCount % every == 0) PlayWave(wave);
}

void CBattlePlayer::Resume() {
  // The tick is read first because SetAction rewrites m_resumeTick for a damage or shield guard
  // code. Restoring the count afterwards lets the action carry on from where it was cut off.
  const int32_t tick = m_resumeTick;
  SetAction(m_resumeAction);
  m_tickCount = tick;
}
