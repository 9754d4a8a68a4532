// The sample village's wolf battle, two skeletons, fought in process with
// both members on tactics: the skeletons fall, the battle closes by itself
// and pays, the battle script too; the leader's first-turn words come
// before his turn and hold the party while they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/Mouse.h"
#include "battle/ActionCode.h"
#include "battle/BattleObject.h"
#include "field/FieldEnemy.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MonsterMgr.h"
#include "session/SkillMgr.h"
#include "session/Session.h"
#include "tests/support/SampleBattleFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class SampleBattleTest : public testsupport::SampleBattleFixture {
 protected:
  // Starts the wolf's battle and passes until the battle mode is left.
  int FightWolfBattle(int limit) {
    if (!EnterWolfBattle()) return -1;
    EXPECT_EQ(m_frame.m_battleSet.itemCount, 2);
    int passes = 0;
    for (; m_frame.m_mode == kModeBattle && passes < limit; ++passes) {
      RunBattlePass();
      CountFalls();
    }
    return passes;
  }
  // The skeletons seen falling; one low on hit points may flee instead.
  void CountFalls() {
    for (size_t s = 0; s < m_fell.size(); ++s) {
      const auto* actor = dynamic_cast<const CBattleActor*>(session.enemies[s].actor);
      m_fell[s] = m_fell[s] || (actor != nullptr && actor->m_actionCode == kActDying);
    }
  }
  int Falls() const { return static_cast<int>(std::count(m_fell.begin(), m_fell.end(), true)); }
  std::array<bool, CSession::kMaxEnemies> m_fell{};
};

TEST_F(SampleBattleTest, MembersOnTacticsWinTheWolfBattleAndItPays) {
  for (int n = 0; n < session.partyCount; ++n) session.GetPartyMember(n)->tacticsId = 1;
  const int32_t gold = session.gold;
  const int passes = FightWolfBattle(6000);
  ASSERT_EQ(m_frame.m_mode, kModeBattleResult) << passes;
  // The battle's money, and the script's 30 for each skeleton that falls.
  EXPECT_GE(Falls(), 1);
  EXPECT_EQ(session.gold, gold + m_frame.m_battleResult.money + Falls() * 30);
  EXPECT_GT(m_frame.m_battleResult.money, 0);
  EXPECT_GT(m_frame.m_battleResult.totalExp, 0);
  EXPECT_LE(m_frame.m_battleResult.itemCount, 2);
  for (int i = 0; i < m_frame.m_battleResult.itemCount; ++i) EXPECT_GE(m_frame.m_battleResult.items[static_cast<size_t>(i)], 7);
  // Won, not escaped: the result is shown.
  EXPECT_EQ(m_frame.m_battleResult.skipResult, 0);
  EXPECT_GE(m_frame.m_battleResult.memberCount, 1);
  // A click every pass stops the wheel and moves the result screen on to
  // its end; the pass after it asked for the field enters it.
  for (int pass = 0; pass < 400 && m_frame.m_mode == kModeBattleResult; ++pass) {
    CMouse::GetInstance().m_mouseButtons[0] = pass % 2 == 0 ? kStatePressed : kStateUp;
    m_frame.RunGamePass();
  }
  CMouse::GetInstance().m_mouseButtons[0] = kStateUp;
  EXPECT_EQ(m_frame.m_mode, kModeField);
  EXPECT_TRUE(m_map.Context().m_battleObjects.empty());
}

class SampleBattleWordsTest : public testsupport::SampleBattleFixture, public ::testing::WithParamInterface<int> {};

// All four members on tactics, so that a full gauge is an order at once.
// The leader's gauge is set a few steps short of full, one step more for
// each case, so that his turn hook comes on each tick of the script's runs
// (each run's end leaves the window closing for three ticks): whenever it
// comes, the words open while he still waits, short of a full gauge, and
// while they show no member's gauge fills; once they are answered he takes
// his turn.
TEST_P(SampleBattleWordsTest, TheLeadersFirstTurnWordsComeBeforeHisTurn) {
  for (const char* name : {"kreutzer", "celine"}) EXPECT_NE(session.JoinPlayer(session.GetPlayerId(name)), 0);
  for (int n = 0; n < session.partyCount; ++n) {
    session.RefreshMember(n);
    session.GetPartyMember(n)->tacticsId = 1;
  }
  ASSERT_TRUE(EnterWolfBattle());
  for (int pass = 0; pass < 80; ++pass) RunBattlePass();
  CBattleActor& leader = Member(0);
  const float step = session.ScaleByBonus(0.35f, 0, true);
  leader.m_timeGauge = 100.0f - step * static_cast<float>(3 + GetParam()) - step / 2.0f;
  const auto open = [this] { return m_frame.m_messageState != 0 && m_frame.m_messageState != 4; };
  int pass = 0;
  for (; pass < 40 && !open(); ++pass) RunBattlePass();
  ASSERT_TRUE(open());
  ASSERT_EQ(m_frame.m_pBattleSpeaker, &leader);
  EXPECT_EQ(leader.m_actionCode, kActIdle);
  EXPECT_LT(leader.m_timeGauge, 100.0f);
  for (pass = 0; pass < 600 && open(); ++pass) {
    RunBattlePass();
    for (int n = 0; n < session.battlePartyCount; ++n) EXPECT_LT(Member(n).m_timeGauge, 100.0f) << "member " << n << ", pass " << pass;
    if (HasFailure()) return;
  }
  ASSERT_FALSE(open());
  for (pass = 0; pass < 10 && leader.m_actionCode == kActIdle; ++pass) RunBattlePass();
  EXPECT_NE(leader.m_actionCode, kActIdle);
}

INSTANTIATE_TEST_SUITE_P(HookTicks, SampleBattleWordsTest, ::testing::Range(0, 4));

}  // namespace
