// Every battle set of the sample fought in process, headless and undrawn,
// with the debug trace captured: the full party of four, at the level where
// each holds all its level teaches, uses each spell and skill it holds
// through the battle commands, and each battle item (a set gives each item
// to one member, a different one from set to set, so every member throws
// every item over the sets); each enemy is ordered each of its abilities.
// The battle is then won through its result screen, and the spear knight's
// lost into the game over. The trace names no missing file, table entry,
// action or participant.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/SampleBattleFixture.h"
#include "tests/support/TestSupport.h"

namespace {
namespace samplesetsfought {

class SampleSetsFoughtTest : public testsupport::SampleBattleFixture,
                             public ::testing::WithParamInterface<testsupport::SampleSet> {
 protected:
  SampleSetsFoughtTest() : SampleBattleFixture(GetParam().map) {}
  // The set's place among the sample's: which member throws which item.
  static int SetNumber() {
    const auto* end = std::end(testsupport::kSampleSets);
    const auto* at = std::find_if(std::begin(testsupport::kSampleSets), end, [](const testsupport::SampleSet& set) {
      return std::string(set.enemy) == GetParam().enemy;
    });
    return static_cast<int>(at - std::begin(testsupport::kSampleSets));
  }
};

TEST_P(SampleSetsFoughtTest, EveryoneUsesWhatItHoldsAndTheTraceNamesNothingMissing) {
  testsupport::DebugLogCapture log;
  JoinFullParty();
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  const testsupport::FightLog fight = FightEveryUse(SetNumber());
  for (const std::string& missed : fight.notUsed) ADD_FAILURE() << "never used: " << missed;
  if (std::string(GetParam().enemy) == "spearknight") {
    EXPECT_TRUE(LoseBattle());
  } else {
    EXPECT_TRUE(WinBattle());
  }
  const std::vector<std::string> faults = testsupport::TraceFaults(log.Lines());
  std::string all;
  for (const std::string& line : faults) all += "\n  " + line;
  EXPECT_TRUE(faults.empty()) << faults.size() << " distinct faults in the trace:" << all;
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleSetsFoughtTest, ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace samplesetsfought
}  // namespace
