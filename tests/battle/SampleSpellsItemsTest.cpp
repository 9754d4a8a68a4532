// The sample's own spells, items, battle sets and maps held to what their
// texts say, through the game's rules: in the wolf battle every spell is
// cast by sizz and every usable item used, each on the side it is meant for;
// every field enemy's battle set names enemies that stand in the battle;
// a walker pushed at any map edge stops on the ground.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <string>

#include "battle/BattleObject.h"
#include "battle/enemy/BattleEnemy.h"
#include "engine/Object.h"
#include "engine/TextRes.h"
#include "field/3dFieldModel.h"
#include "field/BattleSet.h"
#include "field/FieldEnemy.h"
#include "field/SelvarinContext.h"
#include "rules/Condition.h"
#include "session/ITM.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MonsterMgr.h"
#include "session/SkillMgr.h"
#include "tests/support/SampleBattleFixture.h"

namespace {

constexpr int kAttrScope = 16;
constexpr int kAttrCondition = 17;

// What a spell's name promises.
// "디크리스_zazu" cuts the wait between turns: it hastens.
enum class Promise { kDamage, kHeal, kHaste, kFloodsTheField };

class SampleSpellsItemsTest : public testsupport::SampleBattleFixture {
 protected:
  EnemySlot& Skeleton() {
    EnemySlot& slot = session.enemies[0];
    slot.hp = slot.maxhp;
    slot.spd = CMonsterMgr::GetInstance().GetMonsterTypeInfo(CMonsterMgr::GetInstance().Find(slot.name)).spd;
    if (auto* actor = dynamic_cast<CBattleActor*>(slot.actor)) actor->m_hitGuardTicks = 0;
    return slot;
  }
  // A member's five stats as items raise them, for the battle or for good.
  static std::array<int32_t, 5> Raised(const PlayerData& p) {
    std::array<int32_t, 5> sum{};
    for (size_t k = 0; k < sum.size(); ++k) sum[k] = p.extraStats[k] + p.statBonus[k];
    return sum;
  }
  PlayerData& WoundedMaria() {
    PlayerData& maria = *session.GetPartyMember(1);
    maria.hp = 1;
    maria.shp = 0;
    return maria;
  }
  // The conditions the sample's enemies can leave on a member: the fall a
  // blow gives, and what their spells and skills inflict.
  static uint32_t EnemyConditions() {
    uint32_t mask = kDying;
    const CMonsterMgr& monsters = CMonsterMgr::GetInstance();
    for (int i = 0; i < monsters.GetCount(); ++i) {
      const MonsterTypeInfo m = monsters.GetMonsterTypeInfo(i);
      for (int a = 0; a < 5; ++a) {
        if (m.ability[a] < 0) continue;
        if (m.abilityIsMagic[a] != 0) {
          if (const MagicTypeInfo* spell = CMagicMgr::GetInstance().GetMagicTypeInfo(m.ability[a])) {
            mask |= static_cast<uint32_t>(spell->stateMask);
          }
        } else if (const SkillTypeInfo* skill = CSkillMgr::GetInstance().GetSkillTypeInfo(m.ability[a])) {
          mask |= static_cast<uint32_t>(skill->stateMask);
        }
      }
    }
    return mask;
  }
};

TEST_F(SampleSpellsItemsTest, EverySpellDoesWhatItsNameSaysOnTheSideItIsMeantFor) {
  ASSERT_TRUE(EnterWolfBattle());
  const std::map<std::string, Promise> promises = {
      {"힐링", Promise::kHeal},          {"아이스볼트", Promise::kDamage}, {"파이어볼", Promise::kDamage},
      {"노바_스톰", Promise::kDamage},   {"대홍수", Promise::kFloodsTheField},
      {"디크리스_zazu", Promise::kHaste}, {"어스스파이크", Promise::kDamage}, {"메테오", Promise::kDamage},
      {"불화살", Promise::kDamage},
  };
  const CMagicMgr& magics = CMagicMgr::GetInstance();
  int spells = 0;
  for (int m = 0; m < magics.GetCount(); ++m) {
    const MagicTypeInfo& spell = *magics.GetMagicTypeInfo(m);
    if (spell.name.rfind("빈자리", 0) == 0) continue;
    ++spells;
    SCOPED_TRACE(spell.name + " at " + std::to_string(m));
    const auto promise = promises.find(spell.name);
    ASSERT_NE(promise, promises.end()) << "a spell of no known promise";
    // On one of the four element pages of the battle's magic menu.
    EXPECT_TRUE(spell.magicAttr >= 1 && spell.magicAttr <= 4);
    switch (promise->second) {
      case Promise::kDamage: {
        EXPECT_NE(spell.targetType, 0);  // not the ally list
        EXPECT_EQ(spell.useType, 0);     // an attack
        EnemySlot& skeleton = Skeleton();
        session.ApplyMagicEffect(0, true, 0, false, m, nullptr, 0);
        EXPECT_LT(skeleton.hp, skeleton.maxhp);
        break;
      }
      case Promise::kHeal: {
        EXPECT_EQ(spell.targetType, 0);  // the ally list
        EXPECT_NE(spell.useType, 0);     // usable from the field menu too
        PlayerData& maria = WoundedMaria();
        session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
        EXPECT_GT(maria.hp, 1);
        break;
      }
      case Promise::kHaste: {
        EXPECT_EQ(spell.targetType, 0);  // one member, from the ally list
        PlayerData& maria = *session.GetPartyMember(1);
        maria.rates[3] = 100;
        session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
        EXPECT_GT(maria.rates[3], 100);
        break;
      }
      case Promise::kFloodsTheField: {
        EnemySlot& skeleton = Skeleton();
        session.ApplyMagicEffect(0, true, 0, false, m, nullptr, 0);
        EXPECT_EQ(skeleton.hp, skeleton.maxhp);
        break;
      }
    }
  }
  EXPECT_EQ(spells, static_cast<int>(promises.size()));
}

TEST_F(SampleSpellsItemsTest, EveryItemUsedInBattleDoesWhatItsDescriptionSays) {
  ASSERT_TRUE(EnterWolfBattle());
  const CItemMgr& items = CItemMgr::GetInstance();
  const uint32_t inflicted = EnemyConditions();
  int food = 0, cures = 0, thrown = 0, raising = 0;
  for (int i = kEmptyItemCount; i < items.GetCount(); ++i) {
    const ITM& item = *items.GetItem(i);
    SCOPED_TRACE(item.name + " #" + std::to_string(i));
    switch (item.kind) {
      case kItemFood: {
        ++food;
        EXPECT_EQ(item.GetAttr(kAttrScope), 0);  // one member, from the ally list
        PlayerData& maria = WoundedMaria();
        session.UseItemPartyToParty(0, 1, i);
        EXPECT_TRUE(maria.hp > 1 || maria.shp > 0);
        EXPECT_GE(maria.hp - 1 + maria.shp, 20) << "an amount a player notices";
        break;
      }
      case kItemRestore: {
        ++cures;
        const int n = item.GetAttr(kAttrCondition);
        ASSERT_TRUE(n >= 1 && n <= 8) << "cures nothing";
        const uint32_t bit = 1u << (n - 1);
        EXPECT_NE(inflicted & bit, 0u) << "a condition no sample enemy inflicts";
        PlayerData& maria = *session.GetPartyMember(1);
        session.SetCondition(maria, bit, true);
        session.UseItemPartyToParty(0, 1, i);
        EXPECT_FALSE(session.HasCondition(maria, bit));
        break;
      }
      case kItemGrenade: {
        ++thrown;
        const int scope = item.GetAttr(kAttrScope);
        EXPECT_TRUE(scope == 2 || scope == 3) << "aimed at the enemies";
        EnemySlot& skeleton = Skeleton();
        skeleton.stateid = 0;
        session.UseItemPartyToEnemy(0, 0, i);
        EXPECT_LT(skeleton.hp, skeleton.maxhp);
        // "저주의 가루" drains strength: the curse halves attack and defence.
        const int n = item.GetAttr(kAttrCondition);
        if (n != 0) {
          EXPECT_EQ(static_cast<uint32_t>(skeleton.stateid), 1u << (n - 1));
        }
        break;
      }
      case kItemUpitem:
      case kItemUpitem2: {
        ++raising;
        EXPECT_EQ(item.GetAttr(kAttrScope), 0);  // one member, from the ally list
        PlayerData& maria = *session.GetPartyMember(1);
        const std::array<int32_t, 5> before = Raised(maria);
        session.UseItemPartyToParty(0, 1, i);
        const std::array<int32_t, 5> after = Raised(maria);
        EXPECT_GT(std::accumulate(after.begin(), after.end(), 0), std::accumulate(before.begin(), before.end(), 0));
        if (item.name == "힘의 씨앗") {
          EXPECT_GT(after[0], before[0]) << "strength";
        }
        break;
      }
      default: break;
    }
  }
  EXPECT_GT(raising, 0);
  EXPECT_GT(food, 0);
  EXPECT_GT(cures, 0);
  EXPECT_GT(thrown, 0);
  // The potion is what the new game starts with to heal.
  EXPECT_EQ(items.GetItem(items.Find("회복약"))->kind, kItemFood);
}

// The battle sets of a sample map, read as a field enemy's touch reads
// them: every enemy names a monster whose kind stands in the battle.
void ExpectEveryBattleSetStands(CSelvarinContext& context) {
  int sets = 0;
  for (CActor* actor : context.m_liveActors) {
    int32_t line = -1;
    if (auto* enemy = dynamic_cast<CFieldEnemy*>(actor)) line = enemy->m_battleLine;
    if (auto* model = dynamic_cast<C3dFieldEnemy*>(actor)) line = model->m_battleLine;
    if (line < 0) continue;
    ++sets;
    const std::string& enemyName = static_cast<CSelvarinActor*>(actor)->m_name;
    BattleSet set;
    set.Reset(0, -1);
    ReadBattleSet(*context.m_script, line, set);
    EXPECT_GT(set.enemyCount + set.randomEnemyCount, 0) << enemyName;
    auto stands = [&](const std::string& name) {
      const int index = CMonsterMgr::GetInstance().Find(name);
      if (index < 0) return false;
      CActor* made = CreateActorByName(CMonsterMgr::GetInstance().GetMonsterTypeInfo(index).name);
      const bool fights = dynamic_cast<CBattleEnemy*>(made) != nullptr;
      delete made;
      return fights;
    };
    for (int i = 0; i < set.enemyCount; ++i) {
      EXPECT_TRUE(stands(set.enemies[static_cast<size_t>(i)].name)) << enemyName << " " << set.enemies[static_cast<size_t>(i)].name;
    }
    for (int i = 0; i < set.randomEnemyCount; ++i) {
      EXPECT_TRUE(stands(set.randomEnemies[static_cast<size_t>(i)].name)) << enemyName;
    }
  }
  EXPECT_GT(sets, 0);
}

// From inside each edge a walker steps outwards, a unit a step, as long as
// the ground lets it: it stops on the map.
void ExpectEveryEdgeHoldsTheWalker(const CSelvarinContext& context) {
  constexpr float kHalf = 160.0f;
  for (int side = 0; side < 4; ++side) {
    for (float along = -150.0f; along <= 150.0f; along += 10.0f) {
      float x = side < 2 ? (side == 0 ? -140.0f : 140.0f) : along;
      float z = side < 2 ? along : (side == 2 ? -140.0f : 140.0f);
      const float dx = side == 0 ? -1.0f : side == 1 ? 1.0f : 0.0f;
      const float dz = side == 2 ? -1.0f : side == 3 ? 1.0f : 0.0f;
      for (int step = 0; step < 60; ++step) {
        if (context.CheckMove(x + dx, context.GroundAt(x + dx, z + dz) - 1.0f, z + dz) == 3) break;
        x += dx;
        z += dz;
      }
      EXPECT_TRUE(x > -kHalf && x < kHalf && z > -kHalf && z < kHalf) << "side " << side << " at " << along;
    }
  }
}

TEST_F(SampleSpellsItemsTest, TheVillagesBattleSetsStandAndItsEdgesHold) {
  ExpectEveryBattleSetStands(m_map.Context());
  ExpectEveryEdgeHoldsTheWalker(m_map.Context());
}

class SampleMeadowSetsTest : public testsupport::SampleBattleFixture {
 protected:
  SampleMeadowSetsTest() : SampleBattleFixture("meadow") {}
};

TEST_F(SampleMeadowSetsTest, TheMeadowsBattleSetsStandAndItsEdgesHold) {
  ExpectEveryBattleSetStands(m_map.Context());
  ExpectEveryEdgeHoldsTheWalker(m_map.Context());
}

}  // namespace
