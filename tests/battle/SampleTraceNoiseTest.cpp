// What a battle of the sample leaves in the trace beyond real faults: the
// sweeps over the party ask only for the places its members hold, and the
// magic menu's cost line asks for no partner by a name the sample lacks.
#include <gtest/gtest.h>

#include <array>

#include "battle/BattleRecall.h"
#include "battle/ResultScreen.h"
#include "battle/SpawnedBattleObjects.h"
#include "tests/support/SampleBattleFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class SampleTraceNoiseTest : public testsupport::SampleBattleFixture {};

// With fewer than six members, the spell's, the skill's and the summoned
// creature's sweeps over the party side walk its members and no further:
// the trace names no empty place.
TEST_F(SampleTraceNoiseTest, PartySweepsWalkOnlyTheMembers) {
  ASSERT_EQ(session.JoinPlayer(session.FindPlayer("kreutzer")), 1);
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
// word to the trace, and neither the check before a cast nor the payment
// asks for a partner by a name the sample lacks, for any spell he holds or
// his levels teach.
TEST_F(SampleTraceNoiseTest, SizzsCostLineAsksForNoMissingPartner) {
  PlayerData& sizz = *session.GetPartyMember(0);
  ASSERT_EQ(sizz.engname, "sizz");
  const int windCutter = CMagicMgr::GetInstance().Find("윈드_커터");
  ASSERT_GE(windCutter, 0);
  testsupport::DebugLogCapture log;
  const std::array<CSession::CostDue, 4> dues = session.MagicDues(0, windCutter);
  EXPECT_EQ(dues[0].need, 0);  // no water: the partner owes nothing
  EXPECT_GT(dues[3].need, 0);  // the wind is Sizz's own
  sizz.exp = kResultMaxExperience;
  sizz.UpdateLevel();
  LearnedList learned;
  session.LearnLevelMagic(sizz, learned, true);
  int held = 0;
  for (size_t n = 0; n < sizz.magicFlags.size(); ++n) {
    if (sizz.magicFlags[n] == 0) continue;
    ++held;
    const int magic = static_cast<int>(n);
    sizz.mp1 = sizz.mp2 = sizz.mp3 = 999;
    session.MagicDues(0, magic);
    int reason = -1;
    session.CanCastMagic(0, magic, &reason);
    session.PayMagicCost(0, magic);
    if (log.Contains("engName")) {
      ADD_FAILURE() << "casting " << CMagicMgr::GetInstance().GetMagicTypeInfo(magic)->name << " asks for a missing partner";
      break;
    }
  }
  EXPECT_GT(held, 10);
}

}  // namespace
