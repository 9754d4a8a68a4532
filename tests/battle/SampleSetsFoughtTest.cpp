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
#include <cmath>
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

// Enemies walk straight at the member they are after, and their special's
// approach ends only on arrival: no wall may stand between where the battle
// places a member and where it places an enemy.
TEST_P(SampleSetsFoughtTest, EveryEnemyCanWalkUpToEveryMemberFromWhereTheBattlePlacesThem) {
  JoinFullParty();
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  const CSelvarinContext& context = m_map.Context();
  for (int p = 0; p < session.battlePartyCount; ++p) {
    const CBattleActor& member = Member(p);
    for (const EnemySlot& slot : session.enemies) {
      if (slot.actor == nullptr) continue;
      const float dx = member.m_pos.x - slot.actor->m_pos.x, dz = member.m_pos.z - slot.actor->m_pos.z;
      const int steps = static_cast<int>(std::hypot(dx, dz)) + 1;
      for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = slot.actor->m_pos.x + dx * t, z = slot.actor->m_pos.z + dz * t;
        if (context.CheckMove(x, 0.0f, z) == 3) {
          ADD_FAILURE() << session.GetPartyMember(p)->engname << " at (" << member.m_pos.x << ", " << member.m_pos.z
                        << ") is walled off from " << slot.label << " at (" << slot.actor->m_pos.x << ", "
                        << slot.actor->m_pos.z << ") by the blocked cell at (" << x << ", " << z << ")";
          break;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleSetsFoughtTest, ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace samplesetsfought
}  // namespace
