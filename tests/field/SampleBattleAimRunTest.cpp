// The sample village's wolf battle headless with the leader aiming through
// the target cursor: the cursor stepped onto the second skeleton, the
// second member's sage herb refused while nobody has fallen, and the digits
// rising after the leader's blow, each against its golden screenshot.
#include <gtest/gtest.h>

#include "tests/support/SampleBattleRun.h"
#include "tests/support/SampleGameRun.h"

namespace {

TEST(SampleBattleAimRun, TheLeaderAimsAtTheSecondSkeletonAndTheSageFindsNobodyFallen) {
  using M = testsupport::SampleBattleMoments;
  using testsupport::KeyPresses;
  using testsupport::ShotAt;
  testsupport::SampleBattleOrders orders;
  orders.leader = {"a", "down", "enter"};
  orders.second = {};
  orders.words.clear();
  orders.leaderAgain = {};
  std::string script = testsupport::SampleBattleScript(orders);
  // The leader's first-turn words wait for their key; then the second
  // member opens the items, turns to the restoring page and picks the sage
  // herb. The texts are checked before Enter, while no words cover them.
  // Her menu opens before the leader's blow lands and the battle stands
  // still under it, so after the refusal she leaves the items and defends.
  const testsupport::Moment words{"words", 62};
  const testsupport::Moment second{"menu/2", 13};  // a little after its menu opens
  script += KeyPresses(words, {"enter"});
  script += KeyPresses(second, {"i", "right", "right", "right", "right", "down", "enter"});
  const auto sage = second + 50;
  script += KeyPresses(second + 57, {"left", "d", "enter"});
  testsupport::SampleGameRun run;
  const auto cursor = M::kLeaderOrder + 12;  // on the second skeleton, its arrow lit
  const auto digits = second + 81;           // the blow has landed
  const auto result = run.Run(script + ShotAt(cursor, "cursor") + testsupport::TextCheckAt(cursor + -1, "battle_target") + ShotAt(digits, "digits") + ShotAt(sage, "sage") +
                              (digits + 10).Text() + " close\n");
  ASSERT_FALSE(result.timedOut);
  for (const char* shot : {"cursor", "digits", "sage"}) {
    EXPECT_EQ(run.CompareShot(shot, std::string("sample_battle_aim_") + shot), "") << shot;
  }
  EXPECT_EQ(run.UnreadTexts("battle_target"), "");
}

}  // namespace
