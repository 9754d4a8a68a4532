// What a battle of the sample leaves in the trace beyond real faults: the
// sweeps over the party ask only for the places its members hold, and the
// magic menu's cost line asks for no partner by a name the sample lacks.
#include <gtest/gtest.h>

#include <array>

#include "battle/BattleRecall.h"
#include "battle/SpawnedBattleObjects.h"
#include "tests/support/SampleBattleFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class SampleTraceNoiseTest : public testsupport::SampleBattleFixture {};

// With fewer than six members, the spell's, the skill's and the summoned
// creature's sweeps over the party side walk its members and no further:
// the trace names no empty place.
TEST_F(SampleTraceNoiseTest, PartySweepsWalkOnlyTheMembers) {
  ASSERT_EQ(session.JoinPlayer(1), 1);
  ASSERT_TRUE(EnterWolfBattle());
  ASSERT_LT(session.partyCount, CSession::kMaxParty);
  CSelvarinContext& context = m_map.Context();
  CSelvarinActor* enemy = session.enemies[0].actor;
  ASSERT_NE(enemy, nullptr);
  testsupport::DebugLogCapture log;
  // A radius of nothing reaches nobody; the walk over the places still runs.
  context.MakeBattleMagic(&Member(0), enemy, 11)->HitInRadius(0.0f, true, nullptr, false);
  context.MakeBattleSkill(&Member(0), enemy, 0)->HitInRadius(0.0f, true, nullptr);
  context.MakeBattleRecall(&Member(0), enemy, 0)->HitInRadius(0.0f, true, nullptr);
  EXPECT_FALSE(log.Contains("no party member")) << log.Lines().front();
}

// Sizz's cost line in the magic menu names the partner's share without a
// word to the trace when the sample has no such partner.
TEST_F(SampleTraceNoiseTest, SizzsCostLineAsksForNoMissingPartner) {
  ASSERT_EQ(session.GetPartyMember(0)->engname, "sizz");
  const int windCutter = CMagicMgr::GetInstance().Find("윈드_커터");
  ASSERT_GE(windCutter, 0);
  testsupport::DebugLogCapture log;
  const std::array<CSession::CostDue, 4> dues = session.MagicDues(0, windCutter);
  EXPECT_EQ(dues[0].need, 0);  // no water: the partner owes nothing
  EXPECT_GT(dues[3].need, 0);  // the wind is Sizz's own
  EXPECT_FALSE(log.Contains("engName"));
}

}  // namespace
