// The sample village's wolf battle headless with the leader put on the
// second preset after its first attack, and again when an answer to the
// battle's words has called for manual command: the hurt skeletons fight
// by their bands and the battle ends by itself; the
// battle once the first skeleton has fallen and the village after the
// victory, each against its golden screenshot.
#include <gtest/gtest.h>

#include "tests/support/SampleBattleRun.h"
#include "tests/support/SampleGameRun.h"

namespace {

TEST(SampleTacticsRun, TheLeaderOnTheSecondPresetFightsOnByItselfToVictory) {
  using testsupport::KeyPresses;
  using testsupport::Moment;
  testsupport::SampleBattleOrders orders;
  // The wheel is stopped a little later than in the default run; the
  // presses move the result screen's announcements on and lead back to the
  // village.
  orders.resultPresses = {23, 283, 303, 323, 343, 363, 383};
  orders.poisonWordsAfter = 792;
  // After the answer both members ask for their turns in the same pass and
  // Maria's menu is the one that opens (the third and fourth marks); the
  // leader's follows as the fifth.
  orders.leaderAgain = {};
  orders.secondAgain = {};
  std::string script = testsupport::SampleBattleScript(orders);
  script += KeyPresses(Moment{"menu/4", 31}, {"u", "right", "enter"});
  script += KeyPresses(Moment{"menu/5", 31}, {"u", "right", "down", "enter"});  // "공격우선", the second row
  testsupport::SampleGameRun run;
  using testsupport::ShotAt;
  const Moment fallen{"notice/1", 57};  // the first skeleton is down and paid for
  const Moment village{"result", 441};
  const auto result = run.Run(script + ShotAt(fallen, "battle") + ShotAt(village, "village") + (village + 10).Text() +
                              " close\n");
  ASSERT_FALSE(result.timedOut);
  for (const char* text :
       {"이런..", "Invalid tacticsId 라네", "Invalid Tactics.............", "Invalid enemy Tactics............."}) {
    EXPECT_EQ(result.output.find(text), std::string::npos) << text;
  }
  for (const char* shot : {"battle", "village"}) {
    EXPECT_EQ(run.CompareShot(shot, std::string("sample_tactics_") + shot), "") << shot;
  }
}

}  // namespace
