// The leader walks the sample village headless under scripted input: the
// right arrow held, the pointer far up with the left button held (it runs
// and the camera draws back), and a jump by the action key. Each stage is
// compared with its golden screenshot.
#include <gtest/gtest.h>

#include "tests/support/SampleGameRun.h"

namespace {

TEST(PartyWalkRun, KeysMouseAndJumpInTheVillage) {
  testsupport::SampleGameRun run;
  // 60 passes of keys, 30 of the pointer (the run stops short of the wolf,
  // which the ground's blocked rim keeps about its home by the north edge)
  // and a shot six passes into a jump.
  const auto result = run.Run("480 key right down\n540 key right up\n" + run.Shot(541, "keys") +
                              "550 mouse move 0 -400\n"
                              "555 mouse left down\n585 mouse left up\n" +
                              run.Shot(586, "mouse") + "600 key enter down\n601 key enter up\n" +
                              run.Shot(606, "jump") + "620 close\n");
  ASSERT_FALSE(result.timedOut);
  for (const char* shot : {"keys", "mouse", "jump"}) {
    EXPECT_EQ(run.CompareShot(shot, std::string("party_walk_") + shot), "") << result.output;
  }
}

}  // namespace
