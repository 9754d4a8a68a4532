// The sample village's wolf battle headless, fought to its end in one run:
// the opening after its fade, the leader's command menu once his first
// words are answered, the leader's dart striking a skeleton and its digits,
// the battle with the panels' points after the first blows; Maria's rose
// poisoning a skeleton, the battle script's words on it and the skeleton in
// poison green; the leader on the second preset, the payment for the
// poisoned skeleton as his dart fells it while the other fights on; the result
// screen (the wheel spinning, stopped with the panel counting, the level-up,
// the drop and the money announced), the village again, and there the field
// menu's healing spell: sizz casts "힐링" on Maria, whom the skeletons hurt,
// and pays its MP; each against its golden screenshot.
#include <gtest/gtest.h>

#include "tests/support/SampleBattleRun.h"
#include "tests/support/SampleGameRun.h"

namespace {

using testsupport::Moment;

// From `at` in the field: F2 opens the menu on sizz with the pointer in
// the middle; his magic tab (410, 20), the "힐링" row (440, 130), clicked
// again (465, 130) for its "마법 사용" entry (510, 145); Maria in the member picker
// (290, 200), then her icon in the column (63, 118) to show her page.
std::string HealFromTheFieldMenu(const Moment& at) {
  struct Step {
    int pass;
    const char* event;
  };
  static constexpr Step kSteps[] = {
      {0, "key f2 down"},         {2, "key f2 up"},          {10, "mouse move 90 -220"},
      {14, "mouse left down"},    {15, "mouse left up"},     {20, "mouse move 30 110"},
      {24, "mouse left down"},    {25, "mouse left up"},     {32, "mouse move 25 0"},
      {36, "mouse left down"},    {37, "mouse left up"},     {42, "mouse move 45 15"},
      {46, "mouse left down"},    {47, "mouse left up"},     {54, "mouse move -220 55"},
      {58, "mouse left down"},    {59, "mouse left up"},     {66, "mouse move -227 -82"},
      {70, "mouse left down"},    {71, "mouse left up"},
  };
  std::string lines;
  for (const Step& step : kSteps) lines += (at + step.pass).Text() + " " + step.event + "\n";
  return lines;
}

TEST(SampleBattleRun, ThePartyFightsTheSkeletonsToVictoryAndWalksTheVillageAgain) {
  using M = testsupport::SampleBattleMoments;
  using testsupport::Moment;
  // On the first preset no death is paid; on the second ("공격우선") his dart
  // fells the poisoned one.
  testsupport::SampleBattleOrders orders;
  orders.leaderAgain = {"u", "right", "down", "enter"};
  // sizz's new spell is announced and one of the set's drops falls: a press
  // each moves the spell, the drop and the money on before the last leads
  // back to the village.
  orders.resultPresses = {18, 278, 318, 338, 358};
  const Moment village{"result", 462};
  struct Step {
    Moment at;
    const char* shot;
  };
  // The dart lands just before Maria's menu opens and the battle stands
  // still under it. The poison's words wait from a few passes after the
  // blow until their key; once they are answered the poisoned skeleton
  // shows green.
  const Moment blows = M::kSecondOrder + 33;  // her order taken and her blow landed
  const Step steps[] = {{M::kOpened, "battle_opened"},
                        {M::kLeaderMenu, "battle_menu"},
                        {Moment{"menu", 88}, "dart_strikes"},
                        {Moment{"menu", 91}, "dart_digits"},
                        {blows, "battle_blows"},
                        {M::kPoisonWords + -15, "poison_words"},
                        {M::kPoisonWords + 20, "poison_green"},
                        {Moment{"notice", 10}, "payment"},
                        {M::kResult, "result_wheel"},
                        {M::kResult + 48, "result_counting"},
                        {M::kResult + 118, "result_level_up"},
                        {M::kResult + 276, "result_item"},
                        {M::kResult + 314, "result_money"},
                        {village, "battle_village"},
                        {village + 74, "heal_caster"},
                        {village + 90, "heal_maria"}};
  testsupport::SampleGameRun run;
  std::string script = testsupport::SampleBattleScript(orders);
  for (const Step& step : steps) script += testsupport::ShotAt(step.at, step.shot);
  // The screens whose texts are checked: the command menu, the auto
  // sub-menu the second member opens, the panels after the first blows, the
  // battle script's words and the result screen's phases.
  const struct {
    Moment at;
    const char* check;
  } checks[] = {{M::kLeaderMenu + 1, "battle_menu"},   {M::kSecondOrder + 9, "battle_tactics"},
                {blows + 1, "battle_panels"},          {M::kPoisonWords + -14, "battle_words"},
                {M::kResult + 1, "result_wheel"},      {M::kResult + 49, "result_counting"},
                {M::kResult + 119, "result_level_up"}, {M::kResult + 277, "result_item"},
                {M::kResult + 315, "result_money"}};
  for (const auto& check : checks) script += testsupport::TextCheckAt(check.at, check.check);
  script += HealFromTheFieldMenu(village + 10);
  const auto result = run.Run(script + (village + 100).Text() + " close\n");
  ASSERT_FALSE(result.timedOut);
  // The set-up found every party member's battle class.
  EXPECT_EQ(result.output.find("unknown actor class \"battle"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Unknown Command"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("DrawResultNumber"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ShowBattleResult"), std::string::npos) << result.output;
  for (const Step& step : steps) {
    EXPECT_EQ(run.CompareShot(step.shot, std::string("sample_") + step.shot), "") << step.shot;
  }
  for (const auto& check : checks) EXPECT_EQ(run.UnreadTexts(check.check), "") << check.check;
}

}  // namespace
