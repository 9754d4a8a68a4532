// The sample's abilities as the tactics choose them and the enemies' kinds
// carry them out: every monster of every battle set can perform each of its
// abilities, and its tactics choose each one in an ordinary battle where it
// fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "battle/ActionCode.h"
#include "battle/SpawnedBattleObjects.h"
#include "tests/support/SampleBattleFixture.h"

namespace {

class SampleAbilityRouteTest : public testsupport::SampleBattleFixture,
                               public ::testing::WithParamInterface<testsupport::SampleSet> {
 protected:
  SampleAbilityRouteTest() : SampleBattleFixture(GetParam().map) {}

  // The skill objects that the enemy in `slot` has placed and that are
  // still on the field.
  size_t SkillObjects(int slot) {
    size_t n = 0;
    for (const CActor* object : m_map.Context().m_battleObjects) {
      const auto* skill = dynamic_cast<const CBattleSkill*>(object);
      n += skill != nullptr && skill->m_userId == slot && skill->m_userIsParty == 0 ? 1 : 0;
    }
    return n;
  }
  // The enemies still in the battle idle: ready for an order.
  bool EnemiesSettled() {
    for (int t = 0; t < 600; ++t) {
      bool idle = true;
      for (int slot = 0; slot < CSession::kMaxEnemies; ++slot) {
        const auto* actor = dynamic_cast<const CBattleActor*>(session.enemies[static_cast<size_t>(slot)].actor);
        idle = idle && (actor == nullptr || IsTerminalAction(actor->m_actionCode) || actor->m_actionCode == kActIdle);
      }
      if (idle) return true;
      Tick();
    }
    return false;
  }
  // Members who take every blow and stand where they are.
  void SturdyParty() {
    for (int p = 0; p < session.battlePartyCount; ++p) {
      PlayerData& member = *session.GetPartyMember(p);
      member.hp = member.maxhp = 9999;
      member.shp = member.maxshp = 0;
      member.stateid = 0;
      Member(p).SetAction(kActIdle);
    }
  }
};

// Ordered as the battle orders it, each enemy runs each of its skills to a
// resolution and ends its move: idle for its next turn, or gone where its
// kind's move ends its part in the battle.
TEST_P(SampleAbilityRouteTest, EachEnemyCarriesOutEachOfItsSkills) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  const int enemies = session.enemyCount;
  for (int slot = 0; slot < enemies; ++slot) {
    EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
    for (size_t entry = 0; entry < enemy.ability.size() && enemy.ability[entry] >= 0; ++entry) {
      if (enemy.abilityIsMagic[entry] != 0) continue;
      const int32_t skill = enemy.ability[entry];
      SCOPED_TRACE(enemy.name + " " + CSkillMgr::GetInstance().GetSkillTypeInfo(skill)->name);
      SturdyParty();
      ASSERT_TRUE(EnemiesSettled());
      auto* actor = dynamic_cast<CBattleActor*>(enemy.actor);
      ASSERT_NE(actor, nullptr);
      ASSERT_EQ(actor->m_actionCode, kActIdle);
      session.tacticDecision = {};
      session.tacticDecision.kind = 10;
      session.tacticDecision.index = skill;
      session.ChooseSpecialTarget(slot, false);
      ASSERT_NE(session.tacticDecision.target, nullptr);
      const size_t before = SkillObjects(slot);
      actor->OnMessage(nullptr, kMsgChosenIndex, skill, 0, 0);
      actor->OnMessage(nullptr, kMsgOrder, reinterpret_cast<intptr_t>(session.tacticDecision.target), 10, 0);
      bool placed = false;
      const auto ended = [&] { return actor->m_actionCode == kActIdle || IsTerminalAction(actor->m_actionCode); };
      for (int t = 0; t < 1200 && !(placed && ended()); ++t) {
        Tick();
        placed = placed || SkillObjects(slot) > before;
      }
      EXPECT_TRUE(placed) << "never resolved";
      EXPECT_TRUE(ended()) << "still in " << actor->m_actionCode;
    }
  }
}

// How often the tactics chose each special of one participant, by index.
using Choices = std::map<int32_t, int>;

class SampleAbilityChoiceTest : public SampleAbilityRouteTest {
 protected:
  // The enemy at the given share of its hit points, its tactics run `turns`
  // times; the chosen skills are counted, each checked for its side.
  void Sweep(int slot, int percent, int turns, Choices& choices) {
    EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
    enemy.shp = 0;
    enemy.hp = std::max(1, (enemy.maxhp + enemy.maxshp) * percent / 100);
    for (int t = 0; t < turns; ++t) {
      session.RunTactics(slot, false);
      const CSession::TacticDecision& d = session.tacticDecision;
      if (d.kind != 10 || d.index < 0) continue;
      ++choices[d.index];
      const SkillTypeInfo& skill = *CSkillMgr::GetInstance().GetSkillTypeInfo(d.index);
      SCOPED_TRACE(skill.name);
      ASSERT_NE(d.target, nullptr);
      if (skill.useType == 2) {
        // Aimed at the most hurt of its side: one below four fifths of its
        // hit points while the enemy itself is.
        ASSERT_EQ(d.target->m_battleId[1], 0);
        const EnemySlot& aimed = session.enemies[static_cast<size_t>(d.target->m_battleId[0])];
        if (enemy.hp * 5 < enemy.maxhp * 4) {
          EXPECT_LT(aimed.hp * 5, aimed.maxhp * 4);
        }
      } else {
        EXPECT_EQ(d.target->m_battleId[1], 1);
      }
    }
  }
};

// From whole to nearly beaten, each enemy's tactics choose each of its
// skills in at least one turn in ten: a battle's worth of turns meets it.
// A help to its own side goes to its hurt.
TEST_P(SampleAbilityChoiceTest, EachEnemyChoosesEachOfItsSkillsInAnOrdinaryBattle) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  constexpr int kTurns = 100;
  const int percents[] = {100, 70, 45, 20};
  for (int slot = 0; slot < session.enemyCount; ++slot) {
    EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
    SCOPED_TRACE(enemy.name);
    Choices choices;
    for (int percent : percents) Sweep(slot, percent, kTurns, choices);
    enemy.hp = enemy.maxhp;
    for (size_t entry = 0; entry < enemy.ability.size() && enemy.ability[entry] >= 0; ++entry) {
      if (enemy.abilityIsMagic[entry] != 0) continue;
      const int32_t skill = enemy.ability[entry];
      EXPECT_GE(choices[skill] * 10, kTurns * 4) << CSkillMgr::GetInstance().GetSkillTypeInfo(skill)->name << " chosen "
                                                 << choices[skill] << " times";
    }
  }
}

class SampleMemberChoiceTest : public testsupport::SampleBattleFixture {};

// Each member who fights with skills, on each of the four presets, from whole
// to nearly beaten, beside a wounded ally without poison, against the
// skeletons as they come and as sturdy as none of its blows fells them: each
// of its blows comes up and lands on the enemy; the cure never comes up, as
// there is nothing to cure.
TEST_F(SampleMemberChoiceTest, EachPresetChoosesTheMembersBlowsAndNeverACureThatCuresNothing) {
  ASSERT_TRUE(EnterWolfBattle());
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  const int32_t detox = skills.Find("해독");
  ASSERT_GE(detox, 0);
  const int percents[] = {100, 60, 40, 20};
  int fighters = 0;
  for (int p = 0; p < session.battlePartyCount; ++p) {
    PlayerData& member = *session.GetPartyMember(p);
    if (member.ismagicman != 0) continue;
    SCOPED_TRACE(member.engname);
    ++fighters;
    // The wounded ally: the next member, or the one before.
    PlayerData& ally = *session.GetPartyMember(p + 1 < session.battlePartyCount ? p + 1 : p - 1);
    Choices choices;
    for (int round = 0; round < 8; ++round) {
      const int preset = 1 + round % 4;
      member.tacticsId = preset;
      for (int slot = 0; slot < session.enemyCount; ++slot) {
        EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
        enemy.hp = round < 4 ? enemy.maxhp : 999;
      }
      for (int percent : percents) {
        for (int turn = 0; turn < 100; ++turn) {
          member.hp = std::max(1, member.maxhp * percent / 100);
          member.shp = member.maxshp = 0;
          member.mp1 = member.maxmp1;
          member.mp2 = member.maxmp2;
          member.mp3 = member.maxmp3;
          ally.hp = ally.maxhp / 2;
          ally.stateid = 0;
          session.RunTactics(p, true);
          const CSession::TacticDecision& d = session.tacticDecision;
          if (d.kind != 10 || d.index < 0) continue;
          ++choices[d.index];
          ASSERT_NE(d.target, nullptr);
          EXPECT_EQ(d.target->m_battleId[1], skills.GetSkillTypeInfo(d.index)->useType == 2 ? 1 : 0)
              << skills.GetSkillTypeInfo(d.index)->name;
        }
      }
    }
    member.tacticsId = 0;
    EXPECT_EQ(choices[detox], 0);
    for (int32_t s = 0; s < skills.GetCount(); ++s) {
      if (member.magicFlags[static_cast<size_t>(s)] == 0 || skills.GetSkillTypeInfo(s)->useType != 0) continue;
      EXPECT_GT(choices[s], 0) << skills.GetSkillTypeInfo(s)->name << " never chosen";
    }
  }
  EXPECT_GE(fighters, 1);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleAbilityRouteTest,
                         ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);
INSTANTIATE_TEST_SUITE_P(Sample, SampleAbilityChoiceTest,
                         ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace
