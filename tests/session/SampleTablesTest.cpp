// The sample game's five tables, as the game reads them after packing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/ResultScreen.h"
#include "engine/ResMgr.h"
#include "rules/SkillBook.h"
#include "session/DataTables.h"
#include "session/PlaceNameTable.h"
#include "session/SaveFile.h"
#include "session/Session.h"
#include "tests/support/GameFolder.h"
#include "tests/support/SampleMapsWalk.h"
#include "platform/TextEncoding.h"

namespace {

class SampleTablesTest : public GameFolderTest {
 protected:
  void SetUp() override {
    for (const char* name : {"magic.txt", "skill.txt", "monster.txt", "item.txt", "scraps.txt"}) {
      std::string text;
      ASSERT_TRUE(platform::Utf8ToCp949(testsupport::ReadFile(testsupport::SourceDir() / "data/game/diary" / name),
                                        &text))
          << name;
      Write(std::string("data/diary/") + name, text);
    }
    for (const char* name : {"_LvlFactorData.scr", "_LvlCalcData.scr", "_playerData.scr", "sysex.scr",
                             "_playerSkillMagic.scr", "_tactics.scr", "_splashweapon.scr", "Name.txt"}) {
      std::string text;
      ASSERT_TRUE(platform::Utf8ToCp949(testsupport::ReadFile(testsupport::SourceDir() / "data/game" / name), &text))
          << name;
      Write(std::string("data/") + name, text);
    }
    CResMgr::GetInstance().UnloadResources();
    testsupport::DebugLogCapture log;
    ASSERT_TRUE(CMagicMgr::GetInstance().Load("diary/magic.txt"));
    ASSERT_TRUE(CSkillMgr::GetInstance().Load("diary/skill.txt"));
    ASSERT_TRUE(CMonsterMgr::GetInstance().Load("diary/monster.txt"));
    ASSERT_TRUE(CItemMgr::GetInstance().Load("diary/item.txt"));
    ASSERT_TRUE(CScrapMgr::GetInstance().Load("diary/"));
    for (const std::string& line : log.Lines()) {
      EXPECT_EQ(line.find("Not Found"), std::string::npos) << line;
      EXPECT_EQ(line.find("Error"), std::string::npos) << line;
      EXPECT_EQ(line.find("Unknown"), std::string::npos) << line;
    }
  }
};

TEST_F(SampleTablesTest, ItemsHoldTheEmptySlotsAndEveryKind) {
  const CItemMgr& items = CItemMgr::GetInstance();
  const int emptyKinds[] = {kItemArmor, kItemHelmet, kItemWeapon, kItemShield, kItemShoes, kItemAcc2, kItemAcc1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(items.GetItem(i)->kind, emptyKinds[i]) << i;

  std::set<int> kinds;
  bool twoHanded = false;
  bool doubleAccessory = false;
  for (int i = 0; i < items.GetCount(); ++i) {
    kinds.insert(items.GetItem(i)->kind);
    twoHanded = twoHanded || items.IsTwoHandedWeapon(i);
    doubleAccessory = doubleAccessory || items.IsDoubleAccessory(i);
  }
  EXPECT_EQ(kinds.size(), static_cast<size_t>(kItemKindCount));
  EXPECT_TRUE(twoHanded);
  EXPECT_TRUE(doubleAccessory);
  for (const char* name : {"스카라베", "스피리츄얼링", "멘탈링"}) {
    const int index = items.LookupName(name);
    ASSERT_GE(index, 7) << name;
    EXPECT_EQ(items.GetItem(index)->kind, kItemAcc2) << name;
  }
  bool pagedSection2 = false;
  for (const ItemVariant& variant : items.Variants()) {
    pagedSection2 = pagedSection2 || (variant.section == 2 && items.Diary().GetPages(variant.itemIndex).size() > 1);
  }
  EXPECT_TRUE(pagedSection2);
}

TEST_F(SampleTablesTest, MonstersNameTheirSpellsAndSkills) {
  const CMonsterMgr& monsters = CMonsterMgr::GetInstance();
  ASSERT_GT(monsters.GetCount(), 0);
  for (int i = 0; i < monsters.GetCount(); ++i) {
    const MonsterTypeInfo monster = monsters.GetMonsterTypeInfo(i);
    // The skeleton fights by weapon alone until enemies cast and use skills;
    // the Heritage's illusion and the jelly have no special move of their own.
    if (monster.name != "스켈레톤" && monster.name != "아비터스_헤리티지_환영" && monster.name != "리퀴드제리") {
      EXPECT_NE(monster.ability[0], -1) << monster.name;
    }
    EXPECT_FALSE(monsters.Diary().GetPages(i).empty()) << monster.name;
    EXPECT_EQ(monsters.Diary().GetEntry(i)->category, monster.type) << monster.name;
  }
  EXPECT_GT(CMagicMgr::GetInstance().GetCount(), 0);
  EXPECT_GT(CSkillMgr::GetInstance().GetCount(), 0);
  EXPECT_GT(CScrapMgr::GetInstance().GetCount(), 0);
}

// The characters stand at the ids the game's own tables key them by; the
// start-up's inn list holds id 1, maria, who is in the party, so nobody
// waits at the inn.
TEST_F(SampleTablesTest, ANewGameStartsSizzAndMariaHurtAndEquippedWithNobodyAtTheInn) {
  CSession& session = CSession::GetInstance();
  testsupport::DebugLogCapture log;
  session.Init();
  for (const std::string& line : log.Lines()) {
    for (const char* error : {"Syntex Error", "Error while Loading", "Error in CTokenizer", "Not Found", "Invalid"}) {
      EXPECT_EQ(line.find(error), std::string::npos) << line;
    }
  }
  const char* const byId[] = {"sizz", "maria", "", "ai", "", "celine", "", "", "kreutzer"};
  for (int id = 0; id < CSession::kPlayerCount; ++id) {
    EXPECT_EQ(session.players[static_cast<size_t>(id)].engname, id < 9 ? byId[id] : "") << id;
  }
  ASSERT_EQ(session.partyCount, 2);
  EXPECT_EQ(session.partyIds[0], 0);
  EXPECT_EQ(session.partyIds[1], 1);
  EXPECT_EQ(session.innCount, 0);
  EXPECT_EQ(session.players[0].name, "시즈");
  EXPECT_EQ(session.players[0].ismagicman, 1);
  EXPECT_EQ(session.players[1].sprname, "maria.spr");
  EXPECT_EQ(session.players[1].ismagicman, 0);
  // A spell and a skill the field menu can use.
  const int healing = CMagicMgr::GetInstance().Find("힐링");
  ASSERT_GE(healing, 0);
  EXPECT_EQ(session.players[0].magicFlags[static_cast<size_t>(healing)], 1);
  EXPECT_NE(CMagicMgr::GetInstance().GetMagicTypeInfo(healing)->useType, 0);
  EXPECT_EQ(CSkillMgr::GetInstance().Find("해독"), 113);
  EXPECT_EQ(session.players[1].magicFlags[113], 1);
  EXPECT_EQ(session.players[8].magicFlags[113], 1);
  const CItemMgr& items = CItemMgr::GetInstance();
  for (int n = 0; n < 2; ++n) {
    const PlayerData& p = *session.GetPartyMember(n);
    EXPECT_EQ(p.sprname, p.engname + ".spr");
    EXPECT_LT(p.hp, p.maxhp) << p.engname;
    EXPECT_LT(p.shp, p.maxshp) << p.engname;
    EXPECT_GT(p.shp, 0) << p.engname;
    EXPECT_LT(p.mp1, p.maxmp1) << p.engname;
    EXPECT_EQ(p.maxhp, session.hpmax[static_cast<size_t>(p.lvl - 1)]) << p.engname;
    EXPECT_GE(p.weapon, kEmptyItemCount) << p.engname;
    EXPECT_GE(p.armor, kEmptyItemCount) << p.engname;
    for (int32_t worn : WornItems(p)) {
      EXPECT_TRUE(!IsRealItem(worn) || session.CanEquip(p.playerId, worn)) << p.engname << " " << worn;
    }
    EXPECT_GT(p.strength, 0) << p.engname;
    EXPECT_NE(std::count(p.magicFlags.begin(), p.magicFlags.end(), 1), 0) << p.engname;
  }
  // Every character of the tables wears only what it may; ai, who waits only
  // as sizz's partner, stands neither in the party nor at the inn.
  for (const PlayerData& p : session.players) {
    if (p.engname.empty()) continue;
    for (int32_t worn : WornItems(p)) {
      EXPECT_TRUE(!IsRealItem(worn) || session.CanEquip(p.playerId, worn)) << p.engname << " " << worn;
    }
  }
  const int ai = session.FindPlayer("ai");
  ASSERT_GE(ai, 0);
  EXPECT_FALSE(session.IsInParty("ai"));
  EXPECT_EQ(std::count(session.innIds.begin(), session.innIds.begin() + session.innCount, ai), 0);
  EXPECT_GT(session.gold, 0);
  EXPECT_EQ(session.scriptVariables.Get("프롤로그"), 1);
  EXPECT_EQ(session.GetItemCount(items.Find("회복약")), 3);
  EXPECT_EQ(session.splashWeapon[0], items.Find("화염병"));
  EXPECT_NE(session.tactics[1], 0);
  EXPECT_FALSE(session.IsOverSupplyLimit());

  CPlaceNameTable places;
  places.Load();
  EXPECT_FALSE(places.Lookup("newgame").empty());
  EXPECT_FALSE(places.Lookup("meadow").empty());
}

// The long sword's diary levels sharpen it; whoever wields it shows the
// sharper blade's figures at once, as a fresh recalculation gives them.
TEST_F(SampleTablesTest, ARisingDiaryLevelReachesTheFiguresOfTheItemsWearer) {
  CSession& session = CSession::GetInstance();
  session.Init();
  const int sword = CItemMgr::GetInstance().Find("롱소드");
  ASSERT_GE(sword, 0);
  PlayerData& maria = session.players[static_cast<size_t>(session.FindPlayer("maria"))];
  maria.weapon = sword;
  maria.Recalc();
  const int32_t before = maria.Stat(0);
  for (int level = 2; level <= 3; ++level) {
    SCOPED_TRACE(level);
    session.SetItemDiary(sword, level);
    PlayerData fresh = maria;
    fresh.Recalc();
    for (int k = 0; k < PlayerData::kStatCount; ++k) EXPECT_EQ(maria.Stat(k), fresh.Stat(k)) << k;
  }
  EXPECT_EQ(maria.Stat(0), before + 2);  // the blade's strength 5, then 7
}

// The bottom line's carrying capacity is each member's base and level, the
// same however the member came to stand where it does: from a new game, by
// joining, back from the inn, by a level update that changes nothing, out
// of a save, or as a copy of another's progress.
TEST_F(SampleTablesTest, TheCarryingCapacityFollowsTheLevelOnEveryPath) {
  CSession& session = CSession::GetInstance();
  const auto everyone = [&](const std::function<void(int)>& step) {
    for (int id = 0; id < CSession::kPlayerCount; ++id) {
      if (!session.players[static_cast<size_t>(id)].engname.empty()) step(id);
    }
  };
  const struct Path {
    const char* name;
    std::function<void()> take;
  } paths[] = {
      {"new game", [] {}},
      {"join", [&] { everyone([&](int id) { session.JoinPlayer(id); }); }},
      {"inn and back",
       [&] {
         everyone([&](int id) { session.JoinPlayer(id); });
         everyone([&](int id) { session.WaitPlayer(id); });
         everyone([&](int id) { session.GetupPlayer(id); });
       }},
      {"level update", [&] { everyone([&](int id) { session.players[static_cast<size_t>(id)].UpdateLevel(); }); }},
      {"save and load",
       [&] {
         everyone([&](int id) { session.JoinPlayer(id); });
         const std::vector<uint8_t> saved = savefile::Build(session);
         session.Init();
         ASSERT_TRUE(savefile::Apply(session, saved));
       }},
      {"copy",
       [&] {
         PlayerData& celine = session.players[static_cast<size_t>(session.FindPlayer("celine"))];
         celine.CopyFrom(session.players[static_cast<size_t>(session.FindPlayer("kreutzer"))]);
       }},
  };
  std::vector<int32_t> first;
  for (const Path& path : paths) {
    session.Init();
    path.take();
    std::vector<int32_t> capacities;
    everyone([&](int id) {
      const PlayerData& p = session.players[static_cast<size_t>(id)];
      EXPECT_EQ(p.capacity, p.baseCapacity + p.lvl - 1) << path.name << " " << p.engname;
      capacities.push_back(p.capacity);
    });
    if (first.empty()) first = capacities;
    if (std::string(path.name) != "copy") {
      EXPECT_EQ(capacities, first) << path.name;
    }
  }
  ASSERT_EQ(first.size(), 5u);
}

// Where the game's own tables part: the result screen announces maria's
// 승박 at level 8, while the level rules teach it with her class-2 weapon
// from level 1 on.
struct LateAnnouncement {
  const char* engname;
  int announcedAt;
  const char* name;
  int taughtAt;
};
constexpr LateAnnouncement kLateAnnouncements[] = {{"maria", 8, "승박(昇拍)", 1}};

// Every character of the sample, from level 1 to 99 and wearing in turn
// each item it may wear, learns only what the tables hold: every name its
// start, its level and its weapon or item teach is a row of its table, and
// every place it has learned is a named spell or skill, never an empty
// place. For every member the sample can have, what the result screen
// announces on reaching a level is what that level teaches it, with one of
// the items, but for the late announcements above. The level rules teach
// by the class of the weapon held, so a weapon of every class stands
// beside the sample's own, whose classes are fewer.
TEST_F(SampleTablesTest, EveryLevelTeachesNamedRowsAndTheResultScreenAnnouncesWhatEachMemberLearns) {
  std::string itemTable;
  ASSERT_TRUE(platform::Utf8ToCp949(testsupport::ReadFile(testsupport::SourceDir() / "data/game/diary/item.txt"), &itemTable));
  for (int weaponClass = 0; weaponClass < 14; ++weaponClass) {
    const std::string name = "class" + std::to_string(weaponClass);
    itemTable += "#item < " + name + " > < " + name + " > 0 " + name + "\n#type 0\n#param 1 0 1 0 0 0 " +
                 std::to_string(weaponClass) + " 0 1 1.0 0\n#end\n";
  }
  Write("data/diary/item.txt", itemTable);
  ASSERT_TRUE(CItemMgr::GetInstance().Load("diary/item.txt"));
  CSession& session = CSession::GetInstance();
  testsupport::DebugLogCapture log;
  session.Init();
  const std::set<int> members = testsupport::MembersToBeHad(session);
  EXPECT_EQ(members.size(), 4u);
  const CItemMgr& items = CItemMgr::GetInstance();
  const auto named = [](bool magic, int n) -> std::string {
    if (magic) {
      return n >= 0 && n < CMagicMgr::GetInstance().GetCount() ? CMagicMgr::GetInstance().GetMagicTypeInfo(n)->name : "";
    }
    return n >= 0 && n < CSkillMgr::GetInstance().GetCount() ? CSkillMgr::GetInstance().GetSkillTypeInfo(n)->name : "";
  };
  const auto real = [](const std::string& name) { return !name.empty() && name.rfind("빈자리", 0) != 0; };
  int characters = 0;
  for (int id = 0; id < CSession::kPlayerCount; ++id) {
    PlayerData& player = session.players[static_cast<size_t>(id)];
    if (player.engname.empty()) continue;
    ++characters;
    SCOPED_TRACE(player.engname);
    const bool magic = player.ismagicman != 0;
    const PlayerData start = player;
    for (int32_t n = 0; n < static_cast<int32_t>(start.magicFlags.size()); ++n) {
      if (start.magicFlags[static_cast<size_t>(n)] != 0) {
        EXPECT_TRUE(real(named(magic, n))) << "place " << n << " at the start";
      }
    }
    std::vector<int32_t> worn = {kEmptyWeapon};
    for (int item = kEmptyItemCount; item < items.GetCount(); ++item) {
      if (session.CanEquip(id, item)) worn.push_back(item);
    }
    // What each level teaches first, with any of the items, to a record
    // that knew nothing before level 1.
    std::map<int, std::set<int32_t>> taught;
    for (int32_t item : worn) {
      player = start;
      player.magicFlags.fill(0);
      if (items.GetItem(item)->kind == kItemWeapon) player.weapon = item;
      for (int level = 1; level <= 99; ++level) {
        player.lvl = level;
        const auto before = player.magicFlags;
        session.skillBooks[static_cast<size_t>(id)].LearnWeaponSkills(id, item);
        for (int32_t n = 0; n < static_cast<int32_t>(player.magicFlags.size()); ++n) {
          if (player.magicFlags[static_cast<size_t>(n)] == 0 || before[static_cast<size_t>(n)] != 0) continue;
          if (taught[level].insert(n).second) {
            EXPECT_TRUE(real(named(magic, n))) << "place " << n << " at level " << level << ": " << named(magic, n);
          }
        }
      }
    }
    player = start;
    if (members.count(id) == 0) continue;
    for (int level = 1; level <= 99; ++level) {
      const int32_t announced = LevelSkillFor(id, level);
      if (announced <= 0) continue;
      const std::string name = named(magic, announced);
      EXPECT_TRUE(real(name)) << "level " << level << " announces " << announced << ": " << name;
      int taughtAt = level;
      for (const LateAnnouncement& late : kLateAnnouncements) {
        if (player.engname == late.engname && level == late.announcedAt && name == late.name) taughtAt = late.taughtAt;
      }
      EXPECT_EQ(taught[taughtAt].count(announced), 1u)
          << "level " << level << " announces " << name << ", which level " << taughtAt << " does not teach";
    }
  }
  EXPECT_GE(characters, 4);
  for (const std::string& line : log.Lines()) {
    for (const char* missing : {"is not in the table", "가질수있는", "Not Found", "Error In"}) {
      EXPECT_EQ(line.find(missing), std::string::npos) << line;
    }
  }
}

}  // namespace
