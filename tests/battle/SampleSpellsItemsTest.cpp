// The sample's own spells, items, battle sets and maps held to what their
// texts say, through the game's rules: in the wolf battle every spell is
// cast by sizz and every usable item used, each on the side it is meant for;
// every field enemy's battle set names enemies that stand in the battle;
// a walker pushed at any map edge stops on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleObject.h"
#include "battle/BattlePhase.h"
#include "battle/ResultScreen.h"
#include "battle/SpawnedBattleObjects.h"
#include "battle/enemy/BattleEnemy.h"
#include "engine/BitmapRes.h"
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
#include "session/MenuList.h"
#include "session/MonsterMgr.h"
#include "session/SkillMgr.h"
#include "tests/support/SampleBattleFixture.h"
#include "tests/support/SampleMapsWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/ShopList.h"

namespace {

constexpr int kAttrScope = 16;
constexpr int kAttrCondition = 17;

// What a spell's name promises.
// "디크리스_zazu" cuts the wait between turns: it hastens. "세이즘" stuns;
// "일루전" raises an illusion of an ally, "스펠_프로텍트" wards an ally against
// the next spell and "스펠_리플렉트" sends it back. "리커버리" cures poison,
// panic and stone; "인크리스_스트렝스" strengthens an ally's blows and
// "디크리스_스트렝스" weakens an enemy's; "리저렉션" raises a fallen ally.
enum class Promise {
  kDamage, kHeal, kHaste, kSlow, kFloodsTheField, kStun, kIllusion, kWard, kMirror, kCure, kStrengthen, kWeaken, kRevive
};

class SampleSpellsItemsTest : public testsupport::SampleBattleFixture {
 protected:
  // The first skeleton unhurt; `lasting`: with hit points no blow ends.
  EnemySlot& Skeleton(bool lasting = false) {
    EnemySlot& slot = session.enemies[0];
    if (lasting) slot.maxhp = 9999;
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
      {"디크리스_zazu", Promise::kHaste}, {"메테오", Promise::kDamage},
      {"불화살", Promise::kDamage},      {"인크리스_zazu", Promise::kSlow}, {"윈드_커터", Promise::kDamage},
      {"인크리스_어트랙션", Promise::kSlow}, {"샌드_스파이크", Promise::kDamage}, {"스톤_스파이크", Promise::kDamage},
      {"어스_스파이크", Promise::kDamage}, {"세이즘", Promise::kStun},        {"어스_퀘이크", Promise::kDamage},
      {"레이_스네어", Promise::kDamage},  {"클레이_사이크론_링", Promise::kDamage}, {"화이어_샤워", Promise::kDamage},
      {"윈드_그라인더", Promise::kDamage}, {"소닉_커터", Promise::kDamage},    {"선더_스톰", Promise::kDamage},
      {"일루전", Promise::kIllusion},     {"스펠_프로텍트", Promise::kWard},  {"스펠_리플렉트", Promise::kMirror},
      {"프레이", Promise::kHeal},         {"큐어러", Promise::kHeal},         {"큐리온", Promise::kHeal},
      {"리커버리", Promise::kCure},       {"인크리스_스트렝스", Promise::kStrengthen},
      {"디크리스_스트렝스", Promise::kWeaken}, {"리저렉션", Promise::kRevive},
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
      case Promise::kSlow: {
        EXPECT_NE(spell.targetType, 0);  // not the ally list
        EnemySlot& skeleton = Skeleton();
        const int32_t speed = skeleton.spd;
        session.ApplyMagicEffect(0, true, 0, false, m, nullptr, 0);
        EXPECT_LT(skeleton.spd, speed);
        break;
      }
      case Promise::kStun: {
        EXPECT_NE(spell.targetType, 0);  // not the ally list
        EnemySlot& skeleton = Skeleton();
        session.ApplyMagicEffect(0, true, 0, false, m, nullptr, 0);
        EXPECT_EQ(dynamic_cast<CBattleActor*>(skeleton.actor)->m_actionCode, kActStunned);
        EXPECT_EQ(skeleton.hp, skeleton.maxhp);
        dynamic_cast<CBattleActor*>(skeleton.actor)->SetAction(kActIdle);
        break;
      }
      case Promise::kIllusion:
      case Promise::kWard:
      case Promise::kMirror: {
        EXPECT_EQ(spell.targetType, 0);  // one member, from the ally list
        CBattleActor& maria = Member(1);
        const auto illusions = [&] {
          return std::count_if(m_map.Context().m_battleObjects.begin(), m_map.Context().m_battleObjects.end(),
                               [](const CActor* a) { return dynamic_cast<const CBattleIllusion*>(a) != nullptr; });
        };
        const auto before = illusions();
        maria.m_nullifyFlag = maria.m_reflectFlag = 0;
        session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
        if (promise->second == Promise::kIllusion) {
          EXPECT_GT(illusions(), before);
        } else {
          EXPECT_EQ(promise->second == Promise::kWard ? maria.m_nullifyFlag : maria.m_reflectFlag, 1);
        }
        maria.m_nullifyFlag = maria.m_reflectFlag = 0;
        break;
      }
      case Promise::kCure: {
        EXPECT_EQ(spell.targetType, 0);  // the ally list
        PlayerData& maria = *session.GetPartyMember(1);
        for (const uint32_t bit : {kPoison1, kPanic, kStone}) {
          session.SetCondition(maria, bit, true);
          session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
          EXPECT_EQ(maria.stateid & static_cast<int32_t>(bit), 0) << bit;
        }
        break;
      }
      case Promise::kStrengthen: {
        EXPECT_EQ(spell.targetType, 0);  // one member, from the ally list
        PlayerData& maria = *session.GetPartyMember(1);
        maria.rates[0] = 100;
        session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
        EXPECT_GT(maria.rates[0], 100);
        maria.rates[0] = 100;
        maria.Recalc();
        break;
      }
      case Promise::kWeaken: {
        EXPECT_NE(spell.targetType, 0);  // not the ally list
        EnemySlot& skeleton = Skeleton();
        const int32_t attack = skeleton.phyAtk;
        session.ApplyMagicEffect(0, true, 0, false, m, nullptr, 0);
        EXPECT_LT(skeleton.phyAtk, attack);
        EXPECT_EQ(skeleton.hp, skeleton.maxhp);
        skeleton.phyAtk = attack;
        break;
      }
      case Promise::kRevive: {
        EXPECT_EQ(spell.targetType, 0);  // the ally list
        PlayerData& maria = *session.GetPartyMember(1);
        session.SetCondition(maria, kDying, true);
        for (int tick = 0; tick < 2000 && Member(1).m_actionCode != kActRemoved; ++tick) Tick();
        ASSERT_EQ(Member(1).m_actionCode, kActRemoved);
        session.ApplyMagicEffect(0, true, 1, true, m, nullptr, 0);
        EXPECT_EQ(maria.stateid & static_cast<int32_t>(kDying), 0);
        EXPECT_GT(maria.hp, 0);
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

// What a skill a member can hold promises.
enum class SkillPromise { kWound, kCuresPoison, kRestartsTheGauge };

// Every skill a member can hold: the ones the characters start with, can
// learn, or take from a worn item.
std::set<int> HeldSkills(const CSession& session) {
  std::set<int> held;
  for (const PlayerData& p : session.players) {
    if (p.ismagicman == 1) continue;
    for (size_t i = 0; i < p.magicFlags.size(); ++i) {
      if (p.magicFlags[i] != 0) held.insert(static_cast<int>(i));
    }
    for (int32_t i : p.learnList) {
      if (i > 0) held.insert(i);
    }
  }
  const CItemMgr& items = CItemMgr::GetInstance();
  for (int i = 0; i < items.GetCount(); ++i) {
    const ITM& item = *items.GetItem(i);
    if (item.magicOrSkill != 0) continue;
    for (int linked : {item.linked1, item.linked2}) {
      if (linked >= 0) held.insert(linked);
    }
  }
  return held;
}

class SampleSkillsTest : public SampleSpellsItemsTest {
 protected:
  // Who holds the skill among the fighting members, -1 for none.
  int Holder(int skill) {
    for (int p = 0; p < session.battlePartyCount; ++p) {
      const PlayerData& member = *session.GetPartyMember(p);
      if (member.ismagicman != 1 && member.magicFlags[static_cast<size_t>(skill)] != 0) return p;
    }
    return -1;
  }
  void Rested(int position) {
    PlayerData& member = *session.GetPartyMember(position);
    member.mp1 = member.mp2 = member.mp3 = 99;
  }
  // The command's target list once the member chose the skill.
  std::vector<CActor*> TargetsOffered(int position, int skill) {
    session.GetPartyMember(position)->magicFlags[static_cast<size_t>(skill)] = 1;
    CSkillList& list = CSkillList::GetInstance();
    EXPECT_TRUE(list.Build(3, position));  // the skill sub-menu's rows: every skill held
    const auto row = std::find(list.Indexes().begin(), list.Indexes().end(), skill);
    m_frame.m_pCurrentBattleActor = &Member(position);
    m_frame.m_battlePhase = kPhaseCommandMenu;
    m_frame.ValidateBattleCommand(10, static_cast<int>(row - list.Indexes().begin()));
    return {m_frame.m_targetList.begin(), m_frame.m_targetList.begin() + m_frame.m_targetCount};
  }
  // The member's order of the skill at the target, run until all stand
  // idle. The enemies' gauges are held at half, short of a turn; true when
  // the target's was found below that, started over.
  bool RunOrder(int user, int skill, CBattleActor& target) {
    Member(user).OnMessage(nullptr, kMsgChosenIndex, skill, 0, 0);
    Member(user).OnMessage(nullptr, kMsgOrder, reinterpret_cast<intptr_t>(&target), 10, 0);
    bool restarted = false;
    for (int t = 0; t < 600 && !(t > 0 && AllIdle()); ++t) {
      for (const EnemySlot& e : session.enemies) {
        auto* a = dynamic_cast<CBattleActor*>(e.actor);
        if (a == nullptr) continue;
        if (t > 0 && a == &target && a->m_timeGauge < 50.0f) restarted = true;
        a->m_timeGauge = 50.0f;
      }
      Tick();
    }
    return restarted;
  }
  static double Mean(const std::function<int()>& draw) {
    double sum = 0;
    for (int i = 0; i < 200; ++i) sum += draw();
    return sum / 200;
  }
};

TEST_F(SampleSkillsTest, EverySkillAMemberCanHoldDoesWhatItsNameSaysOnTheSideItIsMeantFor) {
  ASSERT_EQ(session.JoinPlayer(session.FindPlayer("kreutzer")), 1);  // with his own skills
  ASSERT_TRUE(EnterWolfBattle());
  const std::map<std::string, SkillPromise> promises = {
      {"강타", SkillPromise::kWound},   {"회전베기", SkillPromise::kWound},   {"승박(昇拍)", SkillPromise::kWound},
      {"연화설(連華雪)", SkillPromise::kWound}, {"애로우샤워", SkillPromise::kWound}, {"해독", SkillPromise::kCuresPoison},
      {"흙뿌리기", SkillPromise::kRestartsTheGauge},
  };
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  const std::set<int> held = HeldSkills(session);
  EXPECT_EQ(held.size(), promises.size());
  for (int s : held) {
    const SkillTypeInfo& skill = *skills.GetSkillTypeInfo(s);
    SCOPED_TRACE(skill.name + " at " + std::to_string(s));
    const auto promise = promises.find(skill.name);
    ASSERT_NE(promise, promises.end()) << "a skill of no known promise";
    // A member that holds it uses it; the bow's skill is tried by maria.
    const int user = Holder(s) >= 0 ? Holder(s) : 1;
    Rested(user);
    CBattleActor& skeletonActor = *dynamic_cast<CBattleActor*>(session.enemies[0].actor);
    switch (promise->second) {
      case SkillPromise::kWound: {
        const std::vector<CActor*> offered = TargetsOffered(user, s);
        EXPECT_EQ(m_frame.m_battlePhase, kPhaseAttackTarget);
        EXPECT_NE(std::find(offered.begin(), offered.end(), &skeletonActor), offered.end());
        for (int p = 0; p < session.battlePartyCount; ++p) {
          EXPECT_EQ(std::find(offered.begin(), offered.end(), &Member(p)), offered.end()) << "a member offered";
        }
        EnemySlot& skeleton = Skeleton(true);
        Member(user).m_target = &skeletonActor;
        session.ApplySkillEffect(user, true, 0, false, s, nullptr, 0);
        EXPECT_LT(skeleton.hp, skeleton.maxhp);
        if (skill.cost[0] + skill.cost[1] + skill.cost[2] > 0) {
          const double paid = Mean([&] { return session.ComputeSkillDamage(user, true, 0, false, s); });
          const double plain = Mean([&] { return session.ComputeDamage(user, true, 0, false); });
          EXPECT_GT(paid, plain) << "a paid skill out-hits the member's plain attack";
        }
        break;
      }
      case SkillPromise::kRestartsTheGauge: {
        const std::vector<CActor*> offered = TargetsOffered(user, s);
        EXPECT_EQ(m_frame.m_battlePhase, kPhaseAttackTarget);
        EXPECT_NE(std::find(offered.begin(), offered.end(), &skeletonActor), offered.end());
        EnemySlot& skeleton = Skeleton(true);
        skeletonActor.m_timeGauge = 80.0f;
        Member(user).m_target = &skeletonActor;
        session.ApplySkillEffect(user, true, 0, false, s, nullptr, 0);
        EXPECT_EQ(skeletonActor.m_timeGauge, 0.0f);
        EXPECT_EQ(skeleton.hp, skeleton.maxhp);
        break;
      }
      case SkillPromise::kCuresPoison: {
        PlayerData& sizz = *session.GetPartyMember(0);
        session.SetCondition(sizz, kPoison1 | kPoison2 | kPoison3, true);
        const std::vector<CActor*> offered = TargetsOffered(user, s);
        EXPECT_EQ(m_frame.m_battlePhase, kPhaseAllyTarget);
        EXPECT_NE(std::find(offered.begin(), offered.end(), &Member(0)), offered.end());
        EXPECT_EQ(std::find(offered.begin(), offered.end(), &skeletonActor), offered.end());
        Member(user).m_target = &Member(0);
        Member(0).m_hitGuardTicks = 0;
        const int32_t hp = sizz.hp;
        session.ApplySkillEffect(user, true, 0, true, s, nullptr, 0);
        EXPECT_FALSE(session.HasCondition(sizz, kPoison1 | kPoison2 | kPoison3));
        EXPECT_EQ(sizz.hp, hp);
        break;
      }
    }
  }
}

// Ordered as the command does, each member that holds a blow runs it at a
// skeleton and the skeleton loses hit points: the skill reaches where the
// member strikes. The dirt kick lands as maria's own move throws it: the
// skeleton's gauge starts over. A cure ordered at a poisoned member clears
// the poison and no blow lands on that member.
TEST_F(SampleSkillsTest, OrderedSkillsLandWhereTheMemberStrikes) {
  ASSERT_EQ(session.JoinPlayer(session.FindPlayer("kreutzer")), 1);
  ASSERT_TRUE(EnterWolfBattle());
  for (int t = 0; t < 200 && !AllIdle(); ++t) Tick();
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  for (int s : HeldSkills(session)) {
    const int user = Holder(s);
    if (user < 0) continue;
    const SkillTypeInfo& skill = *skills.GetSkillTypeInfo(s);
    SCOPED_TRACE(skill.name + " by " + session.GetPartyMember(user)->engname);
    const bool cure = skill.targetType == 0;
    CBattleActor& target = cure ? Member(0) : *dynamic_cast<CBattleActor*>(session.enemies[0].actor);
    PlayerData& sizz = *session.GetPartyMember(0);
    if (cure) session.SetCondition(sizz, kPoison1, true);
    EnemySlot& skeleton = Skeleton(true);
    const int32_t sizzHp = sizz.hp;
    const bool restarted = RunOrder(user, s, target);
    if (skill.name == "흙뿌리기") {
      EXPECT_TRUE(restarted);
      EXPECT_EQ(skeleton.hp, skeleton.maxhp);
    } else if (cure) {
      EXPECT_FALSE(session.HasCondition(sizz, kPoison1));
      EXPECT_EQ(sizz.hp, sizzHp);
    } else {
      EXPECT_LT(skeleton.hp, skeleton.maxhp);
    }
  }
}

// Maria's moves for an axe and a two-handed sword, at the places her
// battle moves fix, land where she strikes: the firefly strike at the point
// chosen on the ground, the red leap at its target.
TEST_F(SampleSkillsTest, MariasWeaponMovesLandWhereSheStrikes) {
  ASSERT_TRUE(EnterWolfBattle());
  for (int t = 0; t < 200 && !AllIdle(); ++t) Tick();
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  ASSERT_EQ(skills.Find("형라박(螢羅拍)"), 98);
  ASSERT_EQ(skills.Find("홍약저(紅躍抵)"), 99);
  const int maria = Holder(skills.Find("승박(昇拍)"));
  ASSERT_GE(maria, 0);
  auto& skeletonActor = *dynamic_cast<CBattleActor*>(session.enemies[0].actor);
  for (const int skill : {98, 99}) {
    SCOPED_TRACE(skill);
    EnemySlot& skeleton = Skeleton(true);
    Rested(maria);
    session.GetPartyMember(maria)->magicFlags[static_cast<size_t>(skill)] = 1;
    float x = skeletonActor.m_pos.x, z = skeletonActor.m_pos.z;
    Member(maria).OnMessage(nullptr, kMsgWalkPoint, reinterpret_cast<intptr_t>(&x), reinterpret_cast<intptr_t>(&z), 0);
    RunOrder(maria, skill, skeletonActor);
    EXPECT_LT(skeleton.hp, skeleton.maxhp);
  }
}

// Every item a member can use is to be had: carried from the start, given
// by a script or a battle, or among the goods a shop that some map opens
// shows under its shop type.
TEST_F(SampleSpellsItemsTest, EveryUsableItemCanBeHad) {
  const CItemMgr& items = CItemMgr::GetInstance();
  std::vector<std::string> unknown;
  std::vector<int> badShops;
  const std::set<int> had = testsupport::ItemsToBeHad(session, &unknown, &badShops);
  EXPECT_TRUE(unknown.empty()) << unknown.front();
  EXPECT_TRUE(badShops.empty()) << "shop list " << badShops.front();
  for (int i = kEmptyItemCount; i < items.GetCount(); ++i) {
    const ITM& item = *items.GetItem(i);
    if (item.kind < kItemFood || item.kind > kItemUpitem2) continue;
    EXPECT_TRUE(had.count(i) != 0) << item.name << " can be had nowhere";
  }
}

// Sizz casts alone in the sample (no "ai" ever joins): every spell he can
// come to hold, by level, by his learning list or by what he wears, is
// castable by him with full MP and the catalysts the item table names.
TEST_F(SampleSpellsItemsTest, EverySpellSizzCanHoldIsCastableByHimAlone) {
  const CItemMgr& items = CItemMgr::GetInstance();
  const CMagicMgr& magics = CMagicMgr::GetInstance();
  const int id = session.FindPlayer("sizz");
  ASSERT_GE(id, 0);
  if (session.GetPartyId(id) < 0) session.JoinPlayer(id);
  const int position = session.GetPartyId(id);
  ASSERT_GE(position, 0);
  PlayerData& sizz = session.players[static_cast<size_t>(id)];
  LearnedList list;
  session.LearnLevelMagic(sizz, list, true);
  for (int level = 1; level <= 99; ++level) {
    const int32_t announced = LevelSkillFor(id, level);
    if (announced > 0 && announced < static_cast<int32_t>(sizz.magicFlags.size())) sizz.magicFlags[static_cast<size_t>(announced)] = 1;
  }
  for (const int32_t entry : sizz.learnList) {
    if (entry > 0 && entry < static_cast<int32_t>(sizz.magicFlags.size())) sizz.magicFlags[static_cast<size_t>(entry)] = 1;
  }
  for (int i = 0; i < items.GetCount(); ++i) {
    const ITM& worn = *items.GetItem(i);
    if (worn.magicOrSkill != 1 || !session.CanEquip(id, i)) continue;
    for (const int linked : {worn.linked1, worn.linked2}) {
      if (linked >= 0 && linked < static_cast<int>(sizz.magicFlags.size())) sizz.magicFlags[static_cast<size_t>(linked)] = 1;
    }
  }
  for (const char* catalyst : {"디스말", "크로나임", "휘옐"}) {
    if (const int item = items.Find(catalyst); item >= 0) session.AddItem(item, 1);
  }
  sizz.mp1 = sizz.maxmp1, sizz.mp2 = sizz.maxmp2, sizz.mp3 = sizz.maxmp3;
  int held = 0;
  for (size_t m = 0; m < sizz.magicFlags.size(); ++m) {
    if (sizz.magicFlags[m] == 0) continue;
    const MagicTypeInfo* spell = magics.GetMagicTypeInfo(static_cast<int>(m));
    ASSERT_NE(spell, nullptr) << m;
    ++held;
    int reason = 0;
    EXPECT_TRUE(session.CanCastMagic(position, static_cast<int>(m), &reason)) << spell->name << " (reason " << reason << ")";
  }
  EXPECT_GE(held, 20);
}

// Each weapon a member may wear names a battle sheet the sample holds, and
// each member's standing picture is there for the current actor's panel.
TEST_F(SampleSpellsItemsTest, EveryMemberHasItsSheetForEachWeaponItMayWearAndItsPanelPicture) {
  const CItemMgr& items = CItemMgr::GetInstance();
  CResMgr& res = CResMgr::GetInstance();
  for (int id = 0; id < CSession::kPlayerCount; ++id) {
    PlayerData& p = session.players[static_cast<size_t>(id)];
    if (p.engname.empty()) continue;
    EXPECT_NE(dynamic_cast<CBitmapRes*>(res.GetRes(("주연급\\필드\\" + p.engname + ".bmp").c_str())), nullptr)
        << p.engname;
    for (int i = 0; i < items.GetCount(); ++i) {
      if (items.GetItem(i)->kind != kItemWeapon || !session.CanEquip(id, i)) continue;
      p.weapon = i;
      session.UpdateBattleSpriteNames(id);
      EXPECT_NE(res.GetRes(p.battlesprname.c_str()), nullptr) << p.battlesprname;
      EXPECT_NE(res.GetRes(p.battleactname.c_str()), nullptr) << p.battleactname;
    }
  }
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

namespace {

// What a monster's ability promises to the member it is aimed at, or, for
// one aimed at its own side, to its side.
enum class Ability { kWound, kPoisons, kStone, kPanic, kUndead, kSlows, kTakesGold, kHealsOwn };

const std::map<std::string, Ability>& AbilityPromises() {
  static const std::map<std::string, Ability> promises = {
      {"강타", Ability::kWound},           {"돌진", Ability::kWound},         {"대지가르기", Ability::kWound},
      {"지팡이치기", Ability::kWound},     {"황금돌진", Ability::kWound},     {"사연참", Ability::kWound},
      {"그림자습격", Ability::kWound},     {"질풍돌격", Ability::kWound},     {"깃털폭풍", Ability::kWound},
      {"망자의_노래", Ability::kWound},    {"사신의_미소", Ability::kWound},  {"깊게_찌르기", Ability::kWound},
      {"바람_몰아치기", Ability::kWound},  {"일렉트릭_레이저", Ability::kWound},
      {"독액", Ability::kPoisons},         {"유혹의입맞춤", Ability::kPoisons}, {"석화검기", Ability::kStone},
      {"몽환의손짓", Ability::kPanic},     {"몽마의춤", Ability::kUndead},    {"그림자묶기", Ability::kSlows},
      {"심판의징수", Ability::kTakesGold}, {"대지의숨결", Ability::kHealsOwn}, {"생명의불씨", Ability::kHealsOwn},
  };
  return promises;
}

class SampleBattleSetTest : public testsupport::SampleBattleFixture, public ::testing::WithParamInterface<testsupport::SampleSet> {
 protected:
  SampleBattleSetTest() : SampleBattleFixture(GetParam().map) {}

  int32_t PartyHp() const {
    int32_t sum = 0;
    for (int p = 0; p < session.partyCount; ++p) sum += session.GetPartyMember(p)->hp;
    return sum;
  }
  // The members at full strength, standing still: they never take a turn.
  void PassiveParty() {
    for (int p = 0; p < session.partyCount; ++p) {
      PlayerData& member = *session.GetPartyMember(p);
      member.hp = member.maxhp;
      member.shp = member.maxshp = 0;
    }
  }
  void PassivePass() {
    for (int p = 0; p < session.battlePartyCount; ++p) Member(p).m_timeGauge = 0.0f;
    RunBattlePass();
  }
};

// Each ability of each monster the set fields, as its tactics aim it and the
// rules apply it: it lands on the side it is meant for and does what its
// name says there, a try at a time from a fresh member; none heals a member
// or takes gold unless it says so.
TEST_P(SampleBattleSetTest, EachAbilityDoesWhatItsNameSaysOnTheSideItIsMeantFor) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  const CSkillMgr& skills = CSkillMgr::GetInstance();
  for (int slot = 0; slot < session.enemyCount; ++slot) {
    EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
    for (size_t entry = 0; entry < enemy.ability.size() && enemy.ability[entry] >= 0; ++entry) {
      if (enemy.abilityIsMagic[entry] != 0) continue;  // the spells keep their word on their own
      const int s = enemy.ability[entry];
      const SkillTypeInfo& skill = *skills.GetSkillTypeInfo(s);
      SCOPED_TRACE(enemy.name + " " + skill.name);
      const auto promise = AbilityPromises().find(skill.name);
      ASSERT_NE(promise, AbilityPromises().end()) << "an ability of no known promise";
      session.tacticDecision = {};
      session.tacticDecision.kind = 10;
      session.tacticDecision.index = s;
      session.ChooseSpecialTarget(slot, false);
      ASSERT_NE(session.tacticDecision.target, nullptr);
      const bool ownSide = promise->second == Ability::kHealsOwn;
      EXPECT_EQ(session.tacticDecision.target->m_battleId[1], ownSide ? 0 : 1);
      auto* actor = dynamic_cast<CBattleActor*>(enemy.actor);
      ASSERT_NE(actor, nullptr);
      actor->m_target = session.tacticDecision.target;
      bool kept = false;
      for (int attempt = 0; attempt < 40 && !kept; ++attempt) {
        if (ownSide) {
          EnemySlot& ally = session.enemies[static_cast<size_t>(session.tacticDecision.target->m_battleId[0])];
          ally.hp = ally.maxhp / 2;
          session.ApplySkillEffect(slot, false, session.tacticDecision.target->m_battleId[0], false, s, nullptr, 0);
          kept = ally.hp > ally.maxhp / 2;
          continue;
        }
        const int victim = session.tacticDecision.target->m_battleId[0];
        PlayerData& member = *session.GetPartyMember(victim);
        const int32_t hurt = member.maxhp / 2;  // room to be healed, which none may do
        member.hp = hurt;
        member.shp = 0;
        member.stateid = 0;
        session.gold = 1000;
        Member(victim).m_timeGauge = 50.0f;
        Member(victim).m_hitGuardTicks = 0;
        session.ApplySkillEffect(slot, false, victim, true, s, nullptr, 0);
        EXPECT_LE(member.hp, hurt);
        if (promise->second != Ability::kTakesGold) {
          EXPECT_EQ(session.gold, 1000);
        }
        switch (promise->second) {
          case Ability::kWound: kept = member.hp < hurt; break;
          case Ability::kPoisons: kept = session.HasCondition(member, kPoison1 | kPoison2 | kPoison3); break;
          case Ability::kStone: kept = session.HasCondition(member, kStone); break;
          case Ability::kPanic: kept = session.HasCondition(member, kPanic); break;
          case Ability::kUndead: kept = session.HasCondition(member, kUndead); break;
          case Ability::kSlows: kept = Member(victim).m_timeGauge < 50.0f; break;
          case Ability::kTakesGold: kept = session.gold < 1000; break;
          case Ability::kHealsOwn: break;
        }
      }
      EXPECT_TRUE(kept) << "its promise never kept in 40 tries";
    }
  }
}

// Left to their tactics against members who stand still, the set's enemies
// take a fifth of the party's hit points within a bounded time.
TEST_P(SampleBattleSetTest, ItsEnemiesWoundAPassiveParty) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  PassiveParty();
  const int32_t full = PartyHp();
  for (int pass = 0; pass < 6000 && m_frame.m_mode == kModeBattle && PartyHp() > full * 4 / 5; ++pass) PassivePass();
  EXPECT_LE(PartyHp(), full * 4 / 5) << "lost " << full - PartyHp() << " of " << full;
}

class SampleDefeatTest : public testsupport::SampleBattleFixture {
 protected:
  SampleDefeatTest() : SampleBattleFixture("meadow") {}
};

// The ghost spear knight and Midian beat a party that stands still, and the
// lost battle ends the game.
TEST_F(SampleDefeatTest, TheKnightsSetDefeatsAPassiveParty) {
  ASSERT_TRUE(EnterFieldBattle("spearknight"));
  for (int p = 0; p < session.partyCount; ++p) {
    PlayerData& member = *session.GetPartyMember(p);
    member.hp = member.maxhp;
    member.shp = member.maxshp = 0;
  }
  for (int pass = 0; pass < 9000 && m_frame.m_mode == kModeBattle; ++pass) {
    for (int p = 0; p < session.battlePartyCount; ++p) Member(p).m_timeGauge = 0.0f;
    RunBattlePass();
  }
  EXPECT_EQ(m_frame.m_mode, kModeGameOver);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleBattleSetTest, ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

}  // namespace

