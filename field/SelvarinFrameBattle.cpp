// The game frame's messages: the battle request that reads a battle set,
// and the battle and caption state that battle actors and widgets set.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattlePhase.h"
#include "battle/BattlePlayer.h"
#include "engine/CdAudio.h"
#include "engine/TextRes.h"
#include "field/SelvarinActor.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "field/SelvarinView.h"
#include "platform/InputScript.h"
#include "platform/DebugLog.h"
#include "rules/Condition.h"
#include "session/Session.h"
#include "ui/BICaptionDeskTop.h"
#include "ui/BattleMenuSet.h"

namespace {
namespace selvarinframebattle {

// Carries out the requests that battle actors, scripts and battle widgets send the game frame as
// numbered messages with up to three values and a sender. OnMessage switches on the type: message
// 0 hands its values to StartBattle, which queues the battle mode, resets the battle state and
// fills the battle set from the map script. Messages 9 and 11 run a party member's turn and bring
// in a waiting member, and 13 starts a colour band. The other types write the battle, caption and
// pause fields that the battle tick and the HUD read.
enum FrameMessage : int {
  kStartBattle = 0,
  kSetBattleValue = 2,
  kShowBattleText = 3,
  kSetBattleValues = 4,
  kCountBattleValue = 5,
  kValidateCommand = 6,
  kUnequip = 7,
  kTurnRequest = 9,
  kSelectTarget = 10,
  kMemberJoins = 11,
  kSpawnEffect = 12,
  kScreenFlash = 13,
  kTimedEffect = 14,
};

// The ticks a caption stays up, both for message 3 and for a member joining.
constexpr int32_t kCaptionTicks = 120;
// The track played when the battle set's music is -1.
constexpr int kBattleTrack = 8;
// The phase that pauses and dims the battle for message 10's length.
constexpr int32_t kPausePhase = 7;
// The cp at or above which the attack row gets its other label.
constexpr int32_t kFullGauge = 100;

// A zero value gives an empty text; any other value is read as the address of a C string the
// sender supplies.
const char* Text(intptr_t p) { return p != 0 ? reinterpret_cast<const char*>(p) : ""; }

// Message 13's colour kind as an ARGB value for the band; any kind other than 0 to 3 takes the
// default.
uint32_t FlashColour(intptr_t kind) {
  switch (kind) {
    case 0:
      return 0x30F0F68A;
    case 1:
      return 0x30AF1418;
    case 2:
      return 0x30B7FC24;
    case 3:
      return 0x1012246D;
    default:
      return 0x30FFFFFF;
  }
}

}  // namespace selvarinframebattle
}  // namespace

// Types 1 and 8, and any number not listed, reach the default and change nothing.
void CSelvarinFrame::OnMessage(CObject* sender, int type, intptr_t p, intptr_t a, intptr_t b) {
  switch (type) {
    case selvarinframebattle::kStartBattle:
      StartBattle(sender, p, a, b);
      break;
    case selvarinframebattle::kSetBattleValue:
      m_battleValue = static_cast<int32_t>(p);
      break;
    case selvarinframebattle::kShowBattleText:
      m_caption = selvarinframebattle::Text(p);
      m_captionTimer = selvarinframebattle::kCaptionTicks;
      break;
    case selvarinframebattle::kSetBattleValues:
      m_battleValues = {static_cast<int32_t>(p), static_cast<int32_t>(a), static_cast<int32_t>(b)};
      break;
    case selvarinframebattle::kCountBattleValue:
      // Each message 5 adds one hit in a row, and its value restarts the display time.
      ++m_battleCounter;
      m_hitTicks = static_cast<int32_t>(p);
      break;
    case selvarinframebattle::kValidateCommand:
      ValidateBattleCommand(static_cast<int>(p), static_cast<int>(a));
      break;
    case selvarinframebattle::kUnequip:
      // Only a current actor that is a party member with a party position is unequipped; for
      // anyone else, message 7 does nothing.
      if (const auto* member = dynamic_cast<const CBattlePlayer*>(m_pCurrentBattleActor)) {
        CSession& session = CSession::GetInstance();
        const int position = session.GetPartyId(member->m_playerId);
        if (position >= 0) session.Unequip(position, static_cast<int>(p));
      }
      break;
    case selvarinframebattle::kTurnRequest:
      RequestTurn(sender, p, a);
      break;
    case selvarinframebattle::kSelectTarget:
      // The sender becomes the current actor, or null when it is no CActor, and the pause counts
      // from tick 0.
      m_pCurrentBattleActor = dynamic_cast<CActor*>(sender);
      m_battlePhase = selvarinframebattle::kPausePhase;
      m_pauseLength = static_cast<int32_t>(p);
      m_phaseTick = 0;
      break;
    case selvarinframebattle::kMemberJoins:
      JoinNextMember();
      break;
    case selvarinframebattle::kSpawnEffect:
      // Only a current actor that is a CSelvarinActor spawns the effect.
      if (auto* actor = dynamic_cast<CSelvarinActor*>(m_pCurrentBattleActor)) actor->SpawnEffect(static_cast<int32_t>(p));
      break;
    case selvarinframebattle::kScreenFlash:
      StartFlash(p, a, b);
      break;
    case selvarinframebattle::kTimedEffect:
      m_timedEffect = TimedBattleEffect{1, 0, static_cast<int32_t>(p)};
      break;
    default:
      break;
  }
}

// A line of -1 means the enemy has no battle set, so nothing changes, not even the pending mode.
void CSelvarinFrame::StartBattle(CObject* sender, intptr_t p, intptr_t line, intptr_t eventLine) {
  if (line == -1) {
    DebugLog("Battle Set Not Defined");
    return;
  }
  // A second request would overwrite the set the battle uses.
  if (m_pendingMode == kModeBattle || m_mode == kModeBattle || m_mode == kModeBattleResult) {
    DebugLog("CSelvarinFrame : a battle is under way; the request is ignored");
    return;
  }
  // The centre is the enemy's home, not where it chased the player to.
  if (const auto* enemy = dynamic_cast<const CSelvarinActor*>(sender)) {
    m_battleCenterX = enemy->m_targetX;
    m_battleCenterZ = enemy->m_targetZ;
  }
  m_battleFirstValue = static_cast<int32_t>(p);
  m_battleEventLine = static_cast<int32_t>(eventLine);
  // The camera is saved only when a view exists, and the flag lets RestoreBattleCamera know there
  // is something to put back.
  if (CSelvarinView* view = GetView()) {
    view->SaveCamera();
    m_battleCameraSaved = 1;
  }
  // The mode left is kept so that the result screen can go back to it.
  m_prevMode = m_mode;
  m_pendingMode = kModeBattle;
  ResetBattleState();
  // The set starts from the disc and track playing now, then the script's lines from this line
  // fill it in.
  m_battleSet.Reset(g_cdAudio.m_disc, g_cdAudio.m_track);
  const CSelvarinContext* context = GetContext();
  if (context == nullptr || context->m_script == nullptr) {
    DebugLog("CSelvarinFrame : no map script to read the battle set from");
  } else {
    const BattleSetRead read = ReadBattleSet(*context->m_script, static_cast<int>(line), m_battleSet);
    // The set's choice to centre on the player overrides the enemy's home that was taken above.
    if (read.centerOnPlayer && context->m_player != nullptr) {
      m_battleCenterX = context->m_player->m_pos.x;
      m_battleCenterZ = context->m_player->m_pos.z;
    }
  }
  // The music comes after the read, since the set decides whether it changes.
  PlayBattleMusic();
  m_cameraSweep = 0.0f;
  m_cameraSweepStep = 0.0f;
}

// The battle's pointers, phase, counters, flashes and order queues go back to their starting
// values; m_firstTurn is set to 1 so the first turn can be told apart.
void CSelvarinFrame::ResetBattleState() {
  m_pCurrentBattleActor = nullptr;
  m_lookTarget = nullptr;
  m_commandActor = nullptr;
  if (CSelvarinView* view = GetView()) view->m_pFocus = nullptr;
  m_commandActor = nullptr;
  m_lastEnemyTarget = nullptr;
  m_lastAllyTarget = nullptr;
  m_partner = nullptr;
  m_battlePhase = 0;
  m_phaseTick = 0;
  m_battleTick = 0;
  m_command = -1;
  m_battleCounter = 0;
  m_hitShown = 0;
  m_hitTicks = 0;
  m_turnLock = 0;
  m_firstTurn = 1;
  m_battleScriptDelay = 0;
  m_edgeShiftX = m_edgeShiftY = 0;
  m_flashes = {};
  m_timedEffect = {};
  BuildTargetList(0);
  for (auto& queue : m_orderQueues) queue.clear();
}

// A music value of 0 leaves the current track and clears m_battleMusic; -1 plays track 8, and any
// other value, say 12, plays track 12 on the current disc.
void CSelvarinFrame::PlayBattleMusic() {
  const int32_t music = m_battleSet.music;
  m_battleMusic = music != 0 ? 1 : 0;
  if (music == 0) return;
  PlayCdTrack(g_cdAudio.m_disc, music == -1 ? selvarinframebattle::kBattleTrack : music);
}

void CSelvarinFrame::RequestTurn(CObject* sender, intptr_t p, intptr_t a) {
  if (m_turnLock != 0) return;
  // A value other than 1 goes straight to IssueBattleOrder with p as the position and a as the
  // side.
  if (a != 1) {
    IssueBattleOrder(static_cast<int>(p), static_cast<int>(a));
    return;
  }
  if (CSelvarinView* view = GetView()) view->m_pFocus = nullptr;
  auto* member = dynamic_cast<CBattlePlayer*>(sender);
  if (member == nullptr) {
    DebugLog("CSelvarinFrame : a turn request from no party member");
    return;
  }
  PlayerData* record = member->m_record;
  // Manual command clears both the member's self-acting flag and its tactics, so the member
  // reaches the menu below.
  if (m_battleControl != 0) {
    member->m_selfActing = 0;
    if (record != nullptr) record->tacticsId = 0;
  }
  const bool panicked = record != nullptr && (static_cast<uint32_t>(record->stateid) & kPanic) != 0;
  const bool onTactics = member->m_selfActing != 0 || (record != nullptr && record->tacticsId != 0);
  // A member on tactics, or one in panic, gets its action at once and opens no menu.
  if (onTactics || panicked) {
    OrderOnTactics(*member, static_cast<int>(p));
    return;
  }
  int live = 0;
  // With no live enemy left, the menu does not open and the phase stays as it was.
  if (!CSession::GetInstance().FindLiveEnemy(&live)) return;
  m_pCurrentBattleActor = member;
  m_lookTarget = member;
  m_commandActor = member;
  m_battlePhase = 1;
  platform::MarkScriptAnchor("menu");
  // A member with a null record always gets the ordinary attack label.
  const bool full = member->m_record != nullptr && member->m_record->cp >= selvarinframebattle::kFullGauge;
  CBattleMenuSet::GetInstance().RemoveItem(member->m_menuIndex, full ? "필살공격(A)" : "공격(A)", 'A', 0);
  BICaptionDeskTop& deskTop = BICaptionDeskTop::GetInstance();
  deskTop.SetActingPosition(member->m_battleId[0]);
  deskTop.Build(member->m_menuIndex);
}

// A member whose menu opened earlier in the tick stays the current actor
// and the one looked at: the command chosen there, its checks and what
// shows while it is chosen are that member's. An order that pauses the
// battle names its own actor.
void CSelvarinFrame::OrderOnTactics(CBattlePlayer& member, int position) {
  // True while a command is being chosen: there is a command actor and the phase lies between the
  // command menu and ground selection.
  const auto choosing = [this] {
    return m_commandActor != nullptr && m_battlePhase >= kPhaseCommandMenu && m_battlePhase <= kPhaseGroundPoint;
  };
  const bool menuOpen = choosing();
  CActor* const current = m_pCurrentBattleActor;
  CActor* const look = m_lookTarget;
  m_pCurrentBattleActor = &member;
  m_lookTarget = &member;
  IssueBattleOrder(position, 1);
  // The saved actor and look target come back only when the menu was open both before and after
  // the order; an order that changed the phase leaves its own member in place.
  if (!menuOpen || !choosing()) return;
  m_pCurrentBattleActor = current;
  m_lookTarget = look;
}

void CSelvarinFrame::JoinNextMember() {
  CSelvarinContext* context = GetContext();
  if (context == nullptr) return;
  CSession& session = CSession::GetInstance();
  // The members not yet in, in party order: the first, or when it has
  // fallen the one after it.
  std::vector<const PlayerData*> waiting;
  // At most kMaxParty members are checked, even if partyCount is higher.
  for (int n = 0; n < std::min<int>(session.partyCount, CSession::kMaxParty); ++n) {
    const PlayerData* member = session.GetPartyMember(n);
    if (member->battlePtr == nullptr) waiting.push_back(member);
  }
  const auto fallen = [](const PlayerData* member) { return (static_cast<uint32_t>(member->stateid) & kDying) != 0; };
  size_t next = 0;
  // Only the first waiting member can be skipped: with waiting members A (fallen) and B (up), B
  // joins; if B has also fallen, nobody joins.
  if (next < waiting.size() && fallen(waiting[next])) ++next;
  if (next >= waiting.size() || fallen(waiting[next])) return;
  const PlayerData& record = *waiting[next];
  auto* actor = dynamic_cast<CBattleActor*>(context->MakePartyBattleActor(record.engname));
  if (actor == nullptr) return;
  actor->FaceToward(m_battleCenterX, m_battleCenterZ);
  actor->m_targetX = m_battleCenterX;
  actor->m_targetZ = m_battleCenterZ;
  // The newcomer stands on the ground at the battle centre, facing it.
  actor->m_pos = Vec3{m_battleCenterX, 0.0f, m_battleCenterZ};
  actor->m_pos.y = context->GetStandHeight(actor->m_pos);
  // A full gauge takes the next turn.
  if (m_turnLock == 0) actor->m_timeGauge = 100.0f;
  if (CSelvarinView* view = GetView()) view->m_pFocus = actor;
  // The caption names the member for 120 ticks.
  m_caption = record.name + " 난입!!";
  m_captionTimer = selvarinframebattle::kCaptionTicks;
}

void CSelvarinFrame::StartFlash(intptr_t value, intptr_t length, intptr_t colour) {
  // The first band is used when it is free, otherwise the second, which a third flash overwrites
  // while both are on.
  ScreenFlash& flash = m_flashes[m_flashes[0].on != 0 ? 1 : 0];
  flash = ScreenFlash{1, 0, static_cast<int32_t>(value), static_cast<int32_t>(length), selvarinframebattle::FlashColour(colour)};
}

void CSelvarinFrame::RestoreBattleCamera() {
  CSelvarinView* view = GetView();
  // Does nothing unless message 0 saved a camera; clearing the flag makes any later call do
  // nothing too.
  if (m_battleCameraSaved == 0 || view == nullptr) return;
  view->RestoreCamera();
  m_battleCameraSaved = 0;
}
