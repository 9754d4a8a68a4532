// Every name the sample can reach, derived the way the game reaches it:
// each member at each level the sample reaches, with each weapon class it
// may wear, ordered to use each spell and skill it can learn and each item
// it can buy or find; each monster of each battle set made to use each of
// its abilities, to strike and to be struck; the lost battle's screen. The
// orders run through the game's own tables (the spells' effect rows, the
// items' flights, the skills' schedules, the effect catalogue's sprites,
// textures and waves, the battle sheets of the weapon and the action
// numbers each actor asks for) a tick at a time, without drawing. Every
// name that the built sample lacks, and every name the trace reports as
// unknown, is listed in one failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ActionCode.h"
#include "battle/BattleBullet.h"
#include "battle/BattleItem.h"
#include "battle/BattleObject.h"
#include "battle/ResultScreen.h"
#include "battle/SpawnedBattleObjects.h"
#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SoundDevice.h"
#include "field/SelvarinContext.h"
#include "platform/TextEncoding.h"
#include "session/ITM.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/SkillMgr.h"
#include "tests/support/SampleBattleFixture.h"
#include "tests/support/SampleGameRun.h"
#include "tests/support/SampleMapsWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/BattleMenuSet.h"
#include "ui/ShopList.h"

namespace {
namespace reachable {

constexpr int kAttrScope = 16;
// Long enough for the longest spell (the flood drains in about 1,900 ticks).
constexpr int kOrderTicks = 2400;
// After the last carrier ends, its effects play out.
constexpr int kSettleTicks = 30;
// A carrier that lives on with every fighter idle (a skill's object keeps
// its thousand ticks) is let go once nothing new has shown for this long.
constexpr int kStaleTicks = 200;

// The trace's words for a name the sample or its tables lack, beyond the
// loaders' own (MissingNames).
constexpr const char* kUnknown[] = {"Illegal action",          "Invalid player engName", "no party member at",
                                    "is not in its table",     "Error In MagicTypeInfo", "Error In SkillTypeInfo",
                                    "Error In MonsterTypeInfo", "Error In ITM",          "no sheet",
                                    "dispbmp Error"};

// The resource manager's words around a file it cannot find.
const std::string kFileWord = "파일 ";
const std::string kFileEnd = " 은 존재하지";

bool Placeholder(const std::string& name) { return name.rfind("빈자리", 0) == 0; }

class SampleReachableNamesTest : public testsupport::SampleBattleFixture {
 protected:
  explicit SampleReachableNamesTest(const char* map = "newgame") : SampleBattleFixture(map) {
    m_sound = g_soundEnabled;
    g_soundEnabled = 1;  // so every wave played is looked up
  }
  ~SampleReachableNamesTest() override { g_soundEnabled = m_sound; }

  // What is being walked, for the failure's list.
  void Walking(const std::string& what) {
    TakeTrace();
    m_what = what;
  }
  // A name the sample must hold.
  void Need(const std::string& name) {
    if (name.empty() || m_looked.count(name) != 0) return;
    m_looked.insert(name);
    if (CResMgr::GetInstance().GetResStr(name) == nullptr) Lacks(name);
  }
  // Listed once whatever its case: the resource manager lowers the names it
  // reports.
  void Lacks(const std::string& what) {
    std::string key = what;
    for (char& c : key) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    m_missing.emplace(key, Reached{what, m_what});
  }
  // The trace's lines since the last look that name something missing.
  void TakeTrace() {
    const std::vector<std::string>& lines = m_log.Lines();
    for (; m_traced < lines.size(); ++m_traced) {
      const std::string& line = lines[m_traced];
      const bool unknown = !testsupport::MissingNames(line).empty() ||
                           std::any_of(std::begin(kUnknown), std::end(kUnknown),
                                       [&](const char* words) { return line.find(words) != std::string::npos; });
      if (!unknown) continue;
      // The resource manager's line names the file.
      const size_t from = line.find(kFileWord), to = line.rfind(kFileEnd);
      if (from != std::string::npos && to != std::string::npos && to > from + kFileWord.size()) {
        Lacks(line.substr(from + kFileWord.size(), to - from - kFileWord.size()));
      } else {
        Lacks("trace: " + line);
      }
    }
  }
  // Every sprite the battle shows now, and the action each actor is at.
  void Look() {
    CSelvarinContext& context = m_map.Context();
    auto look = [&](CActor* object) {
      auto* actor = dynamic_cast<CSelvarinActor*>(object);
      if (actor == nullptr || actor->m_visible == 0 || actor->m_sprName.empty()) return;
      Need(actor->m_sprName);
      Need(actor->m_actName);
      const auto* act = CResMgr::GetInstance().GetResAs<CActRes>(actor->m_actName);
      if (act != nullptr && act->GetAction(actor->m_action) == nullptr) {
        const std::string key = actor->m_actName + " action " + std::to_string(actor->m_action);
        if (m_looked.insert(key).second) Lacks(key);
      }
    };
    for (CActor* object : context.m_battleObjects) look(object);
    for (CSelvarinActor* effect : context.m_effects) look(effect);
  }
  std::string Missing() {
    TakeTrace();
    std::string text;
    for (const auto& [key, reached] : m_missing) text += "  " + reached.name + "   (" + reached.by + ")\n";
    return text;
  }

  // The fighters stay in: hit points that no blow ends, refilled each tick.
  void Hold() {
    for (EnemySlot& slot : session.enemies) {
      if (slot.actor == nullptr || slot.hp <= 0) continue;
      slot.maxhp = 60000;
      slot.hp = slot.maxhp;
      slot.stateid = 0;
    }
    for (int p = 0; p < session.battlePartyCount; ++p) Rest(*session.GetPartyMember(p));
  }
  // Every fighter still in the battle stands idle; the dead lie as they fell.
  bool Idle() {
    for (CActor* object : m_map.Context().m_battleObjects) {
      const auto* fighter = dynamic_cast<const CBattleActor*>(object);
      if (fighter != nullptr && fighter->m_actionCode != kActIdle && !fighter->IsInTerminalAction()) return false;
    }
    return true;
  }
  bool Carrying() {
    for (CActor* object : m_map.Context().m_battleObjects) {
      if (dynamic_cast<CBattleBoundObject*>(object) != nullptr || dynamic_cast<CBattleItem*>(object) != nullptr ||
          dynamic_cast<CBattleBullet*>(object) != nullptr) {
        return true;
      }
    }
    return false;
  }
  // Ticks until every fighter stands idle again and what it sent has ended.
  void RunOut() {
    int quiet = 0, stale = 0;
    for (int t = 0; t < kOrderTicks && quiet < kSettleTicks && stale < kStaleTicks; ++t) {
      const size_t seen = m_looked.size(), traced = m_log.Lines().size();
      // Nobody asks for a turn of its own.
      for (CActor* object : m_map.Context().m_battleObjects) {
        if (auto* actor = dynamic_cast<CBattleActor*>(object)) actor->m_timeGauge = 0.0f;
      }
      // Blows land but end nobody; one that is dying goes on dying.
      for (EnemySlot& slot : session.enemies) {
        if (slot.actor != nullptr && slot.hp > 0) slot.hp = slot.maxhp;
      }
      for (int p = 0; p < session.battlePartyCount; ++p) {
        PlayerData& member = *session.GetPartyMember(p);
        if (member.hp > 0) member.hp = member.maxhp;
      }
      Tick();
      Look();
      const bool idle = Idle();
      quiet = idle && !Carrying() ? quiet + 1 : 0;
      stale = idle && seen == m_looked.size() && traced == m_log.Lines().size() ? stale + 1 : 0;
    }
    TakeTrace();
  }
  // An order as the battle gives it: the index, the walk point at the
  // target, the order; a member pays for a spell or skill.
  void Order(CBattleActor& actor, int kind, int index, CBattleActor& target, int special = 0) {
    Hold();
    float x = target.m_pos.x, z = target.m_pos.z;
    actor.OnMessage(nullptr, kMsgChosenIndex, index, 0, 0);
    actor.OnMessage(nullptr, kMsgWalkPoint, reinterpret_cast<intptr_t>(&x), reinterpret_cast<intptr_t>(&z), 0);
    actor.OnMessage(nullptr, kMsgOrder, reinterpret_cast<intptr_t>(&target), kind, special);
    if (actor.m_battleId[1] == 1 && kind == CBattleMenuSet::kCastMagic) session.PayMagicCost(actor.m_battleId[0], index);
    if (actor.m_battleId[1] == 1 && kind == CBattleMenuSet::kUseSkill) session.PaySkillCost(actor.m_battleId[0], index);
    RunOut();
  }

  CBattleActor& Enemy(int slot) { return *dynamic_cast<CBattleActor*>(session.enemies[static_cast<size_t>(slot)].actor); }
  std::vector<int> EnemySlots() const {
    std::vector<int> slots;
    for (int e = 0; e < CSession::kMaxEnemies; ++e) {
      if (dynamic_cast<CBattleActor*>(session.enemies[static_cast<size_t>(e)].actor) != nullptr) slots.push_back(e);
    }
    return slots;
  }

  // Each enemy in the battle uses each of its abilities (at its own side
  // where the ability is meant for it), strikes, is struck, and dies.
  void WalkEnemies() {
    for (const int e : EnemySlots()) {
      const EnemySlot& slot = session.enemies[static_cast<size_t>(e)];
      if (slot.actor == nullptr) continue;
      CBattleActor& enemy = Enemy(e);
      for (size_t a = 0; a < slot.ability.size(); ++a) {
        const int ability = slot.ability[a];
        if (ability < 0) continue;
        const bool magic = slot.abilityIsMagic[a] != 0;
        const MagicTypeInfo* spell = magic ? CMagicMgr::GetInstance().GetMagicTypeInfo(ability) : nullptr;
        const SkillTypeInfo* skill = magic ? nullptr : CSkillMgr::GetInstance().GetSkillTypeInfo(ability);
        Walking(slot.name + " uses " + (spell != nullptr ? spell->name : skill != nullptr ? skill->name : std::to_string(ability)));
        if (spell == nullptr && skill == nullptr) {
          Lacks((magic ? "magic row " : "skill row ") + std::to_string(ability));
          continue;
        }
        const bool ownSide = (spell != nullptr ? spell->targetType : skill->targetType) == 0;
        Order(enemy, magic ? CBattleMenuSet::kCastMagic : CBattleMenuSet::kUseSkill, ability, ownSide ? enemy : Member(0));
      }
      Walking(slot.name + " strikes, defends and is struck");
      Order(enemy, CBattleMenuSet::kAttack, 0, Member(0));
      Order(enemy, CBattleMenuSet::kDefend, 0, enemy);
      Order(Member(0), CBattleMenuSet::kAttack, 0, enemy);
      Walking(slot.name + " dies");
      enemy.OnMessage(nullptr, kMsgKill, 0, 0, 0);
      RunOut();
    }
  }

  int m_sound = 0;
  testsupport::DebugLogCapture m_log;
  size_t m_traced = 0;
  std::string m_what = "entering the battle";
  std::set<std::string> m_looked;
  struct Reached {
    std::string name, by;  // what is missing, and what first reached it
  };
  std::map<std::string, Reached> m_missing;
};

// Every usable item a party can have.
std::set<int> ItemsToBeHad(CSession& session, std::vector<std::string>* unknown) {
  const CItemMgr& items = CItemMgr::GetInstance();
  std::vector<int> badShops;
  std::set<int> usable;
  for (int i : testsupport::ItemsToBeHad(session, unknown, &badShops)) {
    const ITM* item = i >= kEmptyItemCount && i < items.GetCount() ? items.GetItem(i) : nullptr;
    if (item != nullptr && item->kind >= kItemFood && item->kind <= kItemUpitem2) usable.insert(i);
  }
  for (int shop : badShops) unknown->push_back("shop list " + std::to_string(shop));
  return usable;
}

// The village's wolf battle with every member of the sample in the party.
TEST_F(SampleReachableNamesTest, EveryMemberSpellSkillItemAndScreenTheSampleReachesIsThere) {
  const std::set<int> members = testsupport::MembersToBeHad(session);
  EXPECT_EQ(members.size(), 4u);
  for (const int id : members) {
    if (session.GetPartyId(id) < 0) session.JoinPlayer(id);
  }
  // The shops' lists are read before the battle's loading moves the
  // resource folder.
  Walking("the items to be had");
  std::vector<std::string> unknownItems;
  const std::set<int> usable = ItemsToBeHad(session, &unknownItems);
  for (const std::string& name : unknownItems) Lacks("item " + name);
  ASSERT_TRUE(EnterWolfBattle());
  RunOut();
  const CItemMgr& items = CItemMgr::GetInstance();
  for (int p = 0; p < session.battlePartyCount; ++p) {
    PlayerData& member = *session.GetPartyMember(p);
    const int id = member.playerId;
    const bool magicUser = member.ismagicman != 0;
    // Every level the sample reaches, and what each announces by the game's
    // own numbering of its characters, which the sample keeps.
    Walking(member.engname + " levels up");
    member.exp = kResultMaxExperience;
    member.UpdateLevel();
    for (int level = 1; level <= member.lvl; ++level) {
      const int32_t learned = LevelSkillFor(id, level);
      if (learned <= 0) continue;
      Walking(member.engname + " reaches level " + std::to_string(level));
      const CMagicMgr& magics = CMagicMgr::GetInstance();
      const CSkillMgr& skills = CSkillMgr::GetInstance();
      std::string name;
      if (magicUser && learned < magics.GetCount()) name = magics.GetMagicTypeInfo(learned)->name;
      if (!magicUser && learned < skills.GetCount()) name = skills.GetSkillTypeInfo(learned)->name;
      if (name.empty() || Placeholder(name)) Lacks("learned id " + std::to_string(learned) + " " + name);
    }
    // Each weapon class it may wear, and what the class lets it learn at
    // every level; with what the things it may wear bring, all it can come
    // to hold, whatever it wears later.
    std::set<std::string> sheets;
    std::vector<int> classes;  // a weapon of each class and sheet
    for (int w = 0; w < items.GetCount(); ++w) {
      if (items.GetItem(w)->kind != kItemWeapon || !session.CanEquip(id, w)) continue;
      member.weapon = w;
      session.UpdateBattleSpriteNames(id);
      // The class (the weapon's attribute 7) picks the special sheets.
      if (!sheets.insert(member.battlesprname + " " + std::to_string(items.GetItem(w)->GetAttr(7))).second) continue;
      classes.push_back(w);
      LearnedList list;
      session.LearnLevelMagic(member, list, true);
    }
    for (int i = 0; i < items.GetCount(); ++i) {
      const ITM& worn = *items.GetItem(i);
      if (worn.magicOrSkill != (magicUser ? 1 : 0) || !session.CanEquip(id, i)) continue;
      for (const int linked : {worn.linked1, worn.linked2}) {
        if (linked >= 0 && linked < static_cast<int>(member.magicFlags.size())) member.magicFlags[static_cast<size_t>(linked)] = 1;
      }
    }
    TakeTrace();
    // Under each class: its battle sheet, a plain blow, the blow of full
    // combat points, a guard, a move, and every spell and skill held, used.
    for (const int w : classes) {
      member.weapon = w;
      session.UpdateBattleSpriteNames(id);
      const std::string with = member.engname + " with " + items.GetItem(w)->name;
      Walking(with);
      Need(member.battlesprname);
      Need(member.battleactname);
      Member(p).SetAction(kActIdle);
      CBattleActor& foe = Enemy(EnemySlots().front());
      Order(Member(p), CBattleMenuSet::kAttack, 0, foe);
      Walking(with + " strikes with full combat points");
      member.cp = PlayerData::kFullCombatPoints;
      Order(Member(p), CBattleMenuSet::kAttack, 0, foe, 1);
      Walking(with + " defends and moves");
      Order(Member(p), CBattleMenuSet::kDefend, 0, Member(p));
      Order(Member(p), CBattleMenuSet::kMove, 0, Member((p + 1) % session.battlePartyCount));
      for (size_t i = 0; i < member.magicFlags.size(); ++i) {
        if (member.magicFlags[i] == 0) continue;
        const int index = static_cast<int>(i);
        const MagicTypeInfo* spell = magicUser ? CMagicMgr::GetInstance().GetMagicTypeInfo(index) : nullptr;
        const SkillTypeInfo* skill = magicUser ? nullptr : CSkillMgr::GetInstance().GetSkillTypeInfo(index);
        const std::string name = spell != nullptr ? spell->name : skill != nullptr ? skill->name : std::string();
        Walking(with + (magicUser ? " casts " : " uses ") + (name.empty() ? std::to_string(index) : name));
        if (name.empty() || Placeholder(name)) {
          Lacks((magicUser ? "magic row " : "skill row ") + std::to_string(index) + " " + name);
          continue;
        }
        const bool ownSide = (spell != nullptr ? spell->targetType : skill->targetType) == 0;
        Order(Member(p), magicUser ? CBattleMenuSet::kCastMagic : CBattleMenuSet::kUseSkill, index,
              ownSide ? Member((p + 1) % session.battlePartyCount) : Enemy(EnemySlots().front()));
      }
    }
    // Each item, as the first member's own throw; one by each other member
    // for its throwing move.
    for (int i : usable) {
      if (p > 0 && i != *usable.begin()) continue;
      const ITM& item = *items.GetItem(i);
      Walking(member.engname + " uses " + item.name);
      session.AddItem(i, 1);
      const bool atEnemy = item.GetAttr(kAttrScope) >= 2;
      Order(Member(p), CBattleMenuSet::kUseItem, i, atEnemy ? Enemy(EnemySlots().front()) : Member((p + 1) % session.battlePartyCount));
    }
  }
  WalkEnemies();
  Walking("the lost battle");
  m_frame.LoseBattle();
  // The walk saw the effects' sprites and heard the waves it played.
  const std::vector<std::string> cached = CResMgr::GetInstance().GetResNames();
  EXPECT_TRUE(std::any_of(cached.begin(), cached.end(), [](const std::string& name) { return name.ends_with(".wav"); }));
  EXPECT_TRUE(std::any_of(m_looked.begin(), m_looked.end(), [](const std::string& name) { return name.starts_with("effect\\"); }));
  const std::string missing = Missing();
  EXPECT_EQ(missing, "") << "the sample lacks what it reaches:\n" << missing;
}

class SampleReachableSetTest : public SampleReachableNamesTest, public ::testing::WithParamInterface<testsupport::SampleSet> {
 protected:
  SampleReachableSetTest() : SampleReachableNamesTest(GetParam().map) {}
};

TEST_P(SampleReachableSetTest, EveryMonsterOfTheSetAndItsAbilitiesAreThere) {
  ASSERT_TRUE(EnterFieldBattle(GetParam().enemy));
  RunOut();
  WalkEnemies();
  const std::string missing = Missing();
  EXPECT_EQ(missing, "") << "the sample lacks what the set reaches:\n" << missing;
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleReachableSetTest, ::testing::ValuesIn(testsupport::kSampleSets),
                         testsupport::SampleSetName);

// The sets walked are every set the sample's maps name: each field enemy
// of each map is among them.
class SampleReachableMapTest : public testsupport::SampleBattleFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  SampleReachableMapTest() : SampleBattleFixture(GetParam()) {}
};

TEST_P(SampleReachableMapTest, EveryFieldEnemysSetIsWalked) {
  int enemies = 0;
  for (CActor* actor : m_map.Context().m_liveActors) {
    const bool fights = dynamic_cast<CFieldEnemy*>(actor) != nullptr || dynamic_cast<C3dFieldEnemy*>(actor) != nullptr;
    if (!fights) continue;
    ++enemies;
    const std::string& name = static_cast<CSelvarinActor*>(actor)->m_name;
    const bool walked = std::any_of(std::begin(testsupport::kSampleSets), std::end(testsupport::kSampleSets),
                                    [&](const testsupport::SampleSet& set) { return set.map == std::string(GetParam()) && set.enemy == name; });
    EXPECT_TRUE(walked) << name;
  }
  EXPECT_GT(enemies, 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleReachableMapTest, ::testing::Values("newgame", "meadow"));

}  // namespace reachable
}  // namespace
