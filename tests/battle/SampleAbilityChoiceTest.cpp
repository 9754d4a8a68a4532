// The sample's abilities as the tactics choose them and the enemies' kinds
// carry them out: every monster of every battle set can perform each of its
// abilities, and its tactics choose each one in an ordinary battle where it
// fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "battle/ActionCode.h"
#include "battle/SpawnedBattleObjects.h"
#include "rules/Condition.h"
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
      // A skill that fills more than one place is carried out once.
      if (std::find(enemy.ability.begin(), enemy.ability.begin() + static_cast<std::ptrdiff_t>(entry), skill) !=
          enemy.ability.begin() + static_cast<std::ptrdiff_t>(entry)) {
        continue;
      }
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

// Whole, then hurt in each band, each enemy fights every turn, whether a
// member strikes at it or not: it attacks a member or uses an ability, and
// never stands on guard, walks to where it stands or leaves while the party
// stands before it.
TEST_P(SampleAbilityChoiceTest, EachEnemyFightsEveryTurnInEveryBand) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  constexpr int kTurns = 200;
  const int percents[] = {100, 70, 45, 20};
  CBattleActor& striker = Member(0);
  for (int slot = 0; slot < session.enemyCount; ++slot) {
    EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
    SCOPED_TRACE(enemy.name);
    auto* actor = dynamic_cast<CBattleActor*>(enemy.actor);
    ASSERT_NE(actor, nullptr);
    for (int percent : percents) {
      enemy.shp = 0;
      enemy.hp = std::max(1, (enemy.maxhp + enemy.maxshp) * percent / 100);
      std::map<int32_t, int> idle;  // by the decision's kind
      for (int t = 0; t < kTurns; ++t) {
        const bool struck = t % 2 == 1;
        striker.m_target = struck ? actor : nullptr;
        striker.m_actionCode = struck ? kActApproach : kActIdle;
        session.RunTactics(slot, false);
        const CSession::TacticDecision& d = session.tacticDecision;
        const bool attacks = d.kind == 0 && d.target != nullptr && d.target->m_battleId[1] == 1;
        const bool special = (d.kind == 9 || d.kind == 10) && d.index >= 0 && d.target != nullptr;
        if (!attacks && !special) ++idle[d.kind];
      }
      for (const auto& [kind, turns] : idle) {
        ADD_FAILURE() << "at " << percent << "%: " << turns << " of " << kTurns << " turns of kind " << kind;
      }
    }
    enemy.hp = enemy.maxhp;
  }
  striker.m_target = nullptr;
  striker.m_actionCode = kActIdle;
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

// The side a spell's or skill's own text aims it at: the user's own when it
// names a companion or the user's side, else the other (a blow need not say
// whom it strikes).
bool TextAimsAtOwnSide(const std::string& desc) {
  return desc.find("동료") != std::string::npos || desc.find("자기 편") != std::string::npos;
}

// The spells and skills whose effect restores hit points.
bool Heals(bool magic, int32_t number) {
  static const std::set<int32_t> kHealingMagic = {0, 1, 2, 8, 9, 10};
  static const std::set<int32_t> kHealingSkills = {89, 90, 91, 92, 93, 108, 119, 135};
  return (magic ? kHealingMagic : kHealingSkills).count(number) != 0;
}

// The whole party of four against the skeletons, each member at every level
// the sample reaches where what it knows changes, on each of the four presets
// and on its own word, whole and hurt in each band, beside a wounded ally and
// beside a poisoned one: every spell or skill the tactics choose is aimed at
// the side its text says; on the support preset a member who knows a heal
// heals the most hurt with it.
TEST_F(SampleMemberChoiceTest, EveryPresetAimsEachSpellAndSkillWhereItsTextSaysAndTheSupportHeals) {
  for (const char* joining : {"kreutzer", "celine"}) session.JoinPlayer(session.GetPlayerId(joining));
  ASSERT_TRUE(EnterWolfBattle());
  ASSERT_EQ(session.battlePartyCount, 4);
  const CMagicMgr& magics = CMagicMgr::GetInstance();
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  const int percents[] = {100, 60, 40, 20};
  const auto mostHurt = [&]() -> const CSelvarinActor* {
    const PlayerData* found = nullptr;
    for (int p = 0; p < session.battlePartyCount; ++p) {
      const PlayerData* m = session.GetPartyMember(p);
      if (m->hp * 5 < m->maxhp * 4 && (found == nullptr || m->hp < found->hp)) found = m;
    }
    return found != nullptr ? found->battlePtr : nullptr;
  };
  int heals = 0;
  for (int p = 0; p < session.battlePartyCount; ++p) {
    for (int q = 0; q < session.battlePartyCount; ++q) session.GetPartyMember(q)->hp = session.GetPartyMember(q)->maxhp;
    PlayerData& member = *session.GetPartyMember(p);
    PlayerData& ally = *session.GetPartyMember((p + 1) % session.battlePartyCount);
    const bool magicUser = member.ismagicman != 0;
    SCOPED_TRACE(member.engname);
    auto known = member.magicFlags;
    known.fill(-1);
    for (int level = member.lvl; level <= 99; ++level) {
      int64_t exp = 0;
      for (int l = 1; l < level; ++l) exp += session.nextlevel[static_cast<size_t>(l - 1)];
      member.exp = static_cast<int32_t>(exp);
      member.UpdateLevel();
      ASSERT_EQ(member.lvl, level);
      if (member.magicFlags == known) continue;
      known = member.magicFlags;
      SCOPED_TRACE("level " + std::to_string(level));
      bool knowsHeal = false;
      for (int32_t n = 0; n < static_cast<int32_t>(known.size()); ++n) knowsHeal = knowsHeal || (known[static_cast<size_t>(n)] != 0 && Heals(magicUser, n));
      for (int preset = 1; preset <= 5; ++preset) {
        member.tacticsId = preset;
        for (const bool poisoned : {false, true}) {
          for (int percent : percents) {
            for (int turn = 0; turn < 20; ++turn) {
              member.hp = std::max(1, member.maxhp * percent / 100);
              member.shp = member.maxshp = 0;
              member.mp1 = member.maxmp1;
              member.mp2 = member.maxmp2;
              member.mp3 = member.maxmp3;
              member.stateid = 0;
              ally.hp = poisoned ? ally.maxhp : ally.maxhp / 2;
              ally.stateid = poisoned ? static_cast<int32_t>(kPoison1) : 0;
              const int tactic = session.ChooseTactic(p, true);
              session.RunTactics(p, true);
              const CSession::TacticDecision& d = session.tacticDecision;
              if (tactic == 3 && knowsHeal && mostHurt() != nullptr) {
                ++heals;
                EXPECT_EQ(d.kind, magicUser ? 9 : 10);
                EXPECT_TRUE(Heals(magicUser, d.index)) << d.index << " is no heal";
                EXPECT_EQ(d.target, mostHurt());
              }
              if ((d.kind != 9 && d.kind != 10) || d.index < 0) continue;
              const std::string& name = d.kind == 9 ? magics.GetMagicTypeInfo(d.index)->name : skills.GetSkillTypeInfo(d.index)->name;
              const std::string& desc = d.kind == 9 ? magics.GetMagicTypeInfo(d.index)->desc : skills.GetSkillTypeInfo(d.index)->desc;
              ASSERT_NE(d.target, nullptr) << name;
              EXPECT_EQ(d.target->m_battleId[1], TextAimsAtOwnSide(desc) ? 1 : 0) << name << " on preset " << preset;
            }
          }
        }
      }
    }
    member.tacticsId = 0;
    ally.stateid = 0;
  }
  EXPECT_GT(heals, 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleAbilityRouteTest,
                         ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);
INSTANTIATE_TEST_SUITE_P(Sample, SampleAbilityChoiceTest,
                         ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace
