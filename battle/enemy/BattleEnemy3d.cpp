// The model enemy's frames by its model text's ranges, its drawing, and the
// steps its kinds are built from.
#include "battle/enemy/BattleEnemy3d.h"

#include <algorithm>
#include <cstdint>

#include "engine/ResMgr.h"
#include "engine/RmaRes.h"
#include "field/ModelDraw.h"
#include "field/PickRegionList.h"
#include "field/SelvarinFrame.h"
#include "field/Truncation.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"
#include "render/3dAnimModelRes.h"
#include "render/RC.h"
#include "session/Session.h"

namespace {
namespace battleenemy3d {

// The depth floor for projection; nearer points are drawn at this depth, which keeps the division
// away from zero and negative depths.
constexpr float kNearDepth = 10.0f;
constexpr int kModelPick = 5;
// The battle phases in which a drawn model adds its pick rectangle.
constexpr int kTargetPhaseFirst = 2, kTargetPhaseLast = 3;
constexpr float kGaugeFull = 100.0f;
constexpr float kStrikeGauge = 20.0f;
constexpr float kStrikeCost = 10.0f;
constexpr int32_t kSpecialEffect = 1011;
constexpr int32_t kSpecialPause = 30;
constexpr int32_t kVanishTicks = 120;
constexpr uint32_t kFrozenTint = 0xEE0033FF;
// Ticks of shaking that the frozen, stunned and knocked-down actions start with.
constexpr int32_t kDownTicks = 1200;

struct ScreenPoint {
  int32_t x, y;
};

// A perspective projection: the screen position is the centre plus x or y times the focal length
// over depth, truncated and clamped to int32.
ScreenPoint Project(const CRC& rc, const Matrix& m, const Vec3& v) {
  const Vec3 p = m.TransformPoint(v);
  const float depth = p.z >= kNearDepth ? p.z : kNearDepth;  // not a number too
  return {TruncateClamped(rc.m_centerX + static_cast<double>(p.x) * rc.m_focalX / depth),
          TruncateClamped(rc.m_halfHeight + static_cast<double>(p.y) * rc.m_focalY / depth)};
}

// With no game frame, the battle counts as outside the target phases.
bool InTargetPhase() {
  const CSelvarinFrame* frame = GetGameFrame();
  return frame != nullptr && frame->m_battlePhase >= kTargetPhaseFirst && frame->m_battlePhase <= kTargetPhaseLast;
}

}  // namespace battleenemy3d
}  // namespace

CBattleEnemy3d::CBattleEnemy3d() {
  m_action = -1;
  // One tick per model frame until an action sets a duration.
  m_frameDuration = 1;
}

void CBattleEnemy3d::Init() {
  CBattleEnemy::Init();
  // Unbinds the model action after the enemy's own reset.
  m_action = -1;
}

// ---- Binding and stepping the model's frames ----

void CBattleEnemy3d::SetModelAction(int32_t action, int32_t delay, int32_t mode) {
  // The model changes only for an action within the table's range; an empty model name clears the
  // model.
  if (m_actionTable != nullptr && action >= 0 && action < m_actionTable->GetActionCount()) {
    const std::string& name = m_actionTable->GetActionModelName(action);
    m_model = name.empty() ? nullptr : dynamic_cast<C3dAnimModelRes*>(CResMgr::GetInstance().GetResStr(name));
  }
  int32_t bound = -1;
  if (m_actionTable != nullptr && m_actionTable->HasAction(action)) {
    bound = action;
  } else {
    DebugLog("없는 액션임!!");
  }
  // The sprite player's binding serves: its row is the model action.
  SetAnimation(bound, std::max(delay, 1), mode);
  // The frame starts at the bound action's first frame, or at 0 when none is bound; the tick count
  // and the ping-pong direction restart with it.
  m_modelFrame = bound >= 0 ? m_actionTable->GetActionStartFrame(bound) : 0;
  m_tickCount = 0;
  m_pingPongBack = 0;
}

void CBattleEnemy3d::SetAction(int32_t code) {
  // Every action first clears shaking and stagger. The cases below then set them again for the
  // actions that hold or shake.
  m_shakeTicks = 0;
  m_staggered = 0;
  switch (code) {
    case kActDying:
    case kActRemoved:
    case kActDefeated:
      // These three go through the enemy's own handling before the common step below.
      CBattleEnemy::SetAction(code);
      break;
    case kActFrozen:
      // Frozen and stunned hold their last frame. Frozen is also tinted; knocked down only plays
      // once and shakes.
      m_holdLast = 1;
      m_playMode = kPlayOnce;
      m_tint = battleenemy3d::kFrozenTint;
      m_shakeTicks = battleenemy3d::kDownTicks;
      break;
    case kActStunned:
      m_holdLast = 1;
      m_playMode = kPlayOnce;
      m_shakeTicks = battleenemy3d::kDownTicks;
      break;
    case kActKnockedDown:
      m_playMode = kPlayOnce;
      m_shakeTicks = battleenemy3d::kDownTicks;
      break;
    default:
      break;
  }
  // The common step runs for every code.
  CBattleObject::SetAction(code);
}

// Without a model nothing steps, but an action played once ends at once:
// strikes, reactions and dying must still come to their end.
void CBattleEnemy3d::UpdateFrame() {
  NoteFrameTick();
  ++m_tickCount;
  // While the last frame is held, only the hold ticks count.
  if (m_holdLast != 0) {
    ++m_holdTicks;
    return;
  }
  if (m_model == nullptr) {
    if (m_playMode == kPlayOnce) m_holdLast = 1;
    return;
  }
  // The frame moves one step every m_frameDuration ticks, backwards while ping-pong runs in
  // reverse. The sum saturates instead of overflowing.
  if (m_tickCount % std::max(m_frameDuration, 1) == 0) {
    // A model text's frame may lie at either end of the range.
    m_modelFrame = SaturateInt32(static_cast<int64_t>(m_modelFrame) + (m_pingPongBack != 0 ? -1 : 1));
  }
  // With no action bound, the frame runs over the whole model.
  if (m_action < 0) {
    KeepFrameInModel();
  } else {
    KeepFrameInAction();
  }
}

void CBattleEnemy3d::KeepFrameInModel() {
  const int32_t frames = m_model->m_numFrames;
  // Only the upper end is checked. With 30 frames, frame 30 becomes 29 and is held when the action
  // plays once, or wraps to 0 otherwise.
  if (m_modelFrame < frames) return;
  if (m_playMode == kPlayOnce) {
    m_modelFrame = std::max(frames, 1) - 1;  // a corrupt count may be INT_MIN
    m_holdLast = 1;
  } else {
    m_modelFrame = 0;
  }
}

void CBattleEnemy3d::KeepFrameInAction() {
  const int32_t first = m_actionTable->GetActionStartFrame(m_action);
  const int32_t last = m_actionTable->GetActionEndFrame(m_action);
  // For the range 10..20 in ping-pong, frame 21 turns back to 20, runs down to 10, and frame 9
  // turns forward again from 10.
  if (m_modelFrame >= first && m_modelFrame <= last) return;
  const bool pastEnd = m_modelFrame > last;
  switch (m_playMode) {
    case kPlayOnce:
      m_modelFrame = last;
      m_holdLast = 1;
      break;
    case kPlayLoop:
      m_modelFrame = first;
      break;
    case kPlayPingPong:
      m_modelFrame = pastEnd ? last : first;
      m_pingPongBack = pastEnd ? 1 : 0;
      break;
    default:  // forward, back once, then the first frame held
      m_modelFrame = pastEnd ? last : first;
      m_pingPongBack = pastEnd ? 1 : 0;
      if (!pastEnd) m_holdLast = 1;
      break;
  }
}

int32_t CBattleEnemy3d::CheckHitFrame() {
  // Returns 1 on an event frame of the bound action.
  if (m_model == nullptr || m_actionTable == nullptr) return 0;
  if (m_hitDelay > 0) {
    --m_hitDelay;
    if (m_hitDelay > 0) return 0;
  }
  if (m_action < 0 || !m_actionTable->IsActionEventFrame(m_action, m_modelFrame)) return 0;
  // Stays quiet for the next m_frameDuration - 1 calls. With a duration of 3, the two ticks that
  // still show the same frame add no second hit.
  m_hitDelay = m_frameDuration;
  return 1;
}

void CBattleEnemy3d::PostProcess() {
  // The hit flash counts down once per pass until it reaches 0.
  if (m_hitFlash > 0) --m_hitFlash;
}

// ---- Drawing ----

bool CBattleEnemy3d::HasFrame() const { return m_modelFrame >= 0 && m_modelFrame < m_model->m_numFrames; }

// Later rules override earlier ones: the model's alpha, then the alternate alpha on every other
// call in draw modes 1 and 2, then the tint, then the enemy's own alpha over the tint's colour.
// Each call flips m_drawPhase, so Render calls it once per draw.
uint32_t CBattleEnemy3d::Colour(int* colourOn) {
  *colourOn = m_model->m_alpha != 255 ? 1 : 0;
  uint32_t colour = 0xFFFFFFFFu;
  if (m_drawMode == 1 || m_drawMode == 2) {
    m_drawPhase ^= 1;
    if (m_drawPhase == 1) {
      *colourOn = m_altAlpha != 255 ? 1 : 0;
      if (m_altAlpha != 255) colour = static_cast<uint32_t>(m_altAlpha & 0xFF) << 24;
    }
  }
  if (m_tint != kNoTint) {
    *colourOn = 1;
    colour = m_tint;
  }
  if (m_alpha != 255) {
    *colourOn = 1;
    // For example, alpha 128 over the frozen tint 0xEE0033FF gives 0x800033FF.
    colour = static_cast<uint32_t>(m_alpha & 0xFF) << 24 | (m_tint & 0xFFFFFFu);
  }
  return colour;
}

// Vertices of a frame outside the model are never read: such a frame draws
// nothing, adds no pick rectangle and leaves the anchor where it was.
void CBattleEnemy3d::Render(CRC& rc, const Matrix& view) {
  if (m_visible == 0 || m_model == nullptr) return;
  C3dAnimModelRes& model = *m_model;
  const Matrix m = PlacedModelMatrix(model, m_pos, Vec3{m_angleX, m_angle, m_angleZ}, view);
  LightModelOnce(model, m, m_modelFrame);
  const bool hasFrame = HasFrame();
  // A frame outside the model logs the enemy's name.
  if (!hasFrame) DebugLog(m_name);
  int shake = 0;
  if (m_shakeTicks > 0) {
    // The shake alternates between +1 and -1, flipping on even ticks.
    shake = m_shakePhase != 0 ? 1 : -1;
    if (m_tickCount % 2 == 0) m_shakePhase ^= 1;
  }
  int colourOn = 0;
  const uint32_t colour = Colour(&colourOn);
  if (hasFrame && !model.m_nodes.empty()) {
    DrawModelNode(rc, m, m_modelFrame, model.m_nodes.front().get(), colourOn, colour, m_hitFlash, shake, m_drawMode, 0,
                  0, 1.0f, 1.0f);
  }
  // The shadow is drawn even when the frame has nothing to draw.
  RenderShadow(rc, view, m_shadowScale);
  if (!hasFrame) return;
  if (battleenemy3d::InTargetPhase()) AddModelPickRegion(rc, m);
  PlaceAnchor(rc, m);
}

// A model without a vertex at the frame adds no rectangle: the empty one
// would turn, sorted, into the whole screen.
void CBattleEnemy3d::AddModelPickRegion(CRC& rc, const Matrix& m) {
  // Left and top start at twice the view size, and right and bottom at 0, so projected vertices
  // narrow them toward the model's bounds.
  int32_t left = 2 * rc.ViewWidth(), top = 2 * rc.ViewHeight(), right = 0, bottom = 0;
  bool any = false;
  for (const auto& node : m_model->m_nodes) {
    const Vec3* vertices = node->FrameVertices(m_modelFrame);
    if (vertices == nullptr) continue;
    for (int32_t i = 0; i < node->m_numVertices; ++i) {
      const battleenemy3d::ScreenPoint s = battleenemy3d::Project(rc, m, vertices[i]);
      left = std::min(left, s.x);
      right = std::max(right, s.x);
      top = std::min(top, s.y);
      bottom = std::max(bottom, s.y);
      any = true;
    }
  }
  if (any) g_pickRegionList.Add(left, right, top, bottom, battleenemy3d::kModelPick, this);
}

void CBattleEnemy3d::PlaceAnchor(const CRC& rc, const Matrix& m) {
  // The anchor is the first node's first vertex on screen. Without one, the anchor keeps its last
  // place.
  if (m_model->m_nodes.empty()) return;
  const C3dAnimModelNode& first = *m_model->m_nodes.front();
  const Vec3* vertices = first.FrameVertices(m_modelFrame);
  if (vertices == nullptr || first.m_numVertices <= 0) return;
  const battleenemy3d::ScreenPoint s = battleenemy3d::Project(rc, m, vertices[0]);
  m_screenX = s.x;
  m_screenY = s.y;
}

// ---- The steps the kinds are built from ----

void CBattleEnemy3d::FadeOut(int32_t step) {
  if (m_visible == 0) return;
  // Alpha is first capped at the model's own alpha, so the fade starts from what is seen. For
  // example, a model alpha of 200 with step 2 gives 198, and reaching 0 hides the enemy.
  const int32_t own = m_model != nullptr ? m_model->m_alpha : 255;
  if (m_alpha > own) m_alpha = own;
  m_alpha = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(m_alpha) - step, 0));
  if (m_alpha == 0) m_visible = 0;
}

void CBattleEnemy3d::WatchTarget() {
  CSession& session = CSession::GetInstance();
  FaceNearestPartyMember();
  // Strikes only with at least 20 in the gauge and when the roll comes out as 4, one value in 8.
  // The strike then costs 10 from the gauge.
  if (m_timeGauge < battleenemy3d::kStrikeGauge || platform::Rand() % 8 != 4) return;
  CBattleActor* inReach = session.FindPartyMemberInReach(Slot());
  if (inReach == nullptr) return;
  m_target = inReach;
  FaceTarget();
  SetAction(kActAttack);
  m_timeGauge -= battleenemy3d::kStrikeCost;
}

bool CBattleEnemy3d::StepMeleeAttack() {
  // Without a target, the enemy goes idle. Otherwise the result is true once the attack's
  // animation has ended.
  if (m_target == nullptr) {
    GoIdle();
    return false;
  }
  if (CheckHitFrame() != 0) Resolve(EnemyResolve::kWeapon);
  return AnimationEnded();
}

void CBattleEnemy3d::AbsorbHit(float gain, float knockBackDivisor) {
  // The gauge is capped at 100. A divisor of 0 leaves the knock-back unchanged.
  m_timeGauge = std::min(m_timeGauge + gain, battleenemy3d::kGaugeFull);
  m_velocity.y = 0.0f;
  m_inAir = 0;
  if (knockBackDivisor != 0.0f) m_knockBack /= knockBackDivisor;
}

void CBattleEnemy3d::BeginSpecial(int32_t hitLockTicks) {
  // Acts only when m_tickCount is 1, the first UpdateFrame after the tick count was reset, so a
  // call on every tick starts the special once.
  if (m_tickCount != 1) return;
  StartSpecial(battleenemy3d::kSpecialEffect, battleenemy3d::kSpecialPause);
  m_hitGuardTicks = hitLockTicks;
}

void CBattleEnemy3d::StepMagicAttack() {
  // Without a target, the enemy goes idle. Otherwise it faces the target, hits on event frames,
  // and goes idle when the animation ends.
  if (m_target == nullptr) {
    GoIdle();
    return;
  }
  FaceTarget();
  if (CheckHitFrame() != 0) Resolve(EnemyResolve::kSpecial);
  if (AnimationEnded()) GoIdle();
}

int CBattleEnemy3d::UpdateAction(int code) {
  switch (code) {
    case kActIdle:
      FaceTarget();
      return 1;
    case kActVanish:
      // Vanishing fades by 2 per tick in a yellow tint that carries the fading alpha. From a full
      // alpha of 255, 120 ticks leave 15, and the next tick ends in the defeated action.
      if (m_tickCount > battleenemy3d::kVanishTicks) SetAction(kActDefeated);
      FadeOut(2);
      m_tint = static_cast<uint32_t>(m_alpha & 0xFF) << 24 | 0xFFFF00u;
      return 1;
    default:
      return CBattleEnemy::UpdateAction(code);
  }
}
