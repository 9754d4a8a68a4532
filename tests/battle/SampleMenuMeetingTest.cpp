// The sample village's wolf battle fought in process with the leader under
// the player's command and the others on tactics. His command menu opens
// and in that very tick the last skeleton falls, or he falls, the last
// member standing: the battle goes on to its end by itself, the result
// screen, or the game over as soon as his fall has ended, without his ever
// acting.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ActionCode.h"
#include "battle/BattleObject.h"
#include "battle/BattlePhase.h"
#include "field/SelvarinFrame.h"
#include "rules/Condition.h"
#include "session/Session.h"
#include "tests/support/SampleBattleFixture.h"

namespace {

class SampleMenuMeetingTest : public testsupport::SampleBattleFixture {
 protected:
  static constexpr int kDefeatPeriod = 240;

  // The wolf's battle entered and fought until the leader's menu opens; the
  // others are struck down at once when `leaderAlone`.
  bool OpenLeadersMenu(bool leaderAlone) {
    session.GetPartyMember(0)->tacticsId = 0;
    for (int n = 1; n < session.partyCount; ++n) session.GetPartyMember(n)->tacticsId = 1;
    if (!EnterWolfBattle()) return false;
    if (leaderAlone) {
      for (int p = 1; p < session.battlePartyCount; ++p) Member(p).OnMessage(nullptr, kMsgKill, 0, 0, 0);
    }
    CBattleActor& leader = Member(0);
    for (int pass = 0; pass < 2000 && m_frame.m_mode == kModeBattle; ++pass) {
      if (m_frame.m_battlePhase == kPhaseCommandMenu && m_frame.m_commandActor == &leader) return true;
      Rest(*session.GetPartyMember(0));
      RunBattlePass();
    }
    return false;
  }
};

TEST_F(SampleMenuMeetingTest, TheLastEnemyFallingAsTheMenuOpensLeadsToTheResult) {
  ASSERT_TRUE(OpenLeadersMenu(false));
  for (const EnemySlot& enemy : session.enemies) {
    if (enemy.actor != nullptr) enemy.actor->OnMessage(nullptr, kMsgKill, 0, 0, 0);
  }
  for (int pass = 0; pass < 1000 && m_frame.m_mode == kModeBattle; ++pass) RunBattlePass();
  EXPECT_EQ(m_frame.m_mode, kModeBattleResult);
  EXPECT_EQ(m_frame.m_battleResult.skipResult, 0);
}

TEST_F(SampleMenuMeetingTest, TheLastMemberFallingAsTheMenuOpensNeverActsAndLosesOnTime) {
  ASSERT_TRUE(OpenLeadersMenu(true));
  CBattleActor& leader = Member(0);
  PlayerData& record = *session.GetPartyMember(0);
  CActor* skeleton = nullptr;
  for (const EnemySlot& enemy : session.enemies) {
    if (skeleton == nullptr) skeleton = enemy.actor;
  }
  leader.m_hitGuardTicks = 0;
  leader.OnMessage(skeleton, kMsgHit, record.hp + record.shp + 1000, 0, 0);
  ASSERT_EQ(leader.m_actionCode, kActDying);
  // The fall ends the battle as any last fall does: at the first defeat
  // check once the member is marked fallen, or as its party list empties
  // when its fall has ended, whichever comes first.
  int fellAt = -1, removedAt = -1;
  for (int pass = 0; pass < 2000 && m_frame.m_mode == kModeBattle; ++pass) {
    const int32_t tick = m_frame.m_modeTick;
    RunBattlePass();
    if (m_frame.m_mode != kModeBattle) {
      ASSERT_GE(fellAt, 0);
      ASSERT_GE(removedAt, 0);
      EXPECT_EQ(tick, std::min((fellAt / kDefeatPeriod + 1) * kDefeatPeriod, removedAt + 1));
      break;
    }
    const int32_t code = leader.m_actionCode;
    ASSERT_TRUE(code == kActDying || code == kActDefeated || code == kActRemoved) << code << " on pass " << pass;
    if (fellAt < 0 && (record.stateid & kDying) != 0) fellAt = tick;
    if (removedAt < 0 && code == kActRemoved) removedAt = tick;
  }
  EXPECT_EQ(m_frame.m_mode, kModeGameOver);
}

}  // namespace
