// The pictures the sample's battles ask for by number, resolved through the
// code's own tables to the names the built sample must hold: the wind
// cutter's blade and trail, the monsters' special sheets, every battle
// item's flight and the balloon a skill's working shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "battle/BattleItem.h"
#include "battle/SpawnedBattleObjects.h"
#include "effect/EffectTables.h"
#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "tests/support/SampleBattleFixture.h"

namespace {

class SampleBattlePicturesTest : public testsupport::SampleBattleFixture {
 protected:
  // Both halves of the sheet `path` (without ".spr" or ".act") in the pack.
  static void ExpectSheet(const std::string& path) {
    CResMgr& res = CResMgr::GetInstance();
    EXPECT_NE(res.GetResAs<CSprRes>(path + ".spr"), nullptr) << path;
    EXPECT_NE(res.GetResAs<CActRes>(path + ".act"), nullptr) << path;
  }
  // The sheet a sprite effect of the definition table draws.
  static void ExpectEffectSheet(EffectId id) {
    const EffectRow* row = effect_tables::FindRow(id);
    ASSERT_NE(row, nullptr) << id;
    ASSERT_STRNE(row->name, "") << id;
    ExpectSheet(std::string("effect\\") + row->name);
  }
};

// "윈드_커터" (Sizz's at level 7) opens with its effects; the swings (43,
// 44) trail their blade (1070) or, for a second piece, the blade's body
// (1071), and the widening whirl (45) the larger pair.
TEST_F(SampleBattlePicturesTest, TheWindCuttersAndTheSwingsPicturesAreThere) {
  const CMagicMgr& magic = CMagicMgr::GetInstance();
  const int cutter = magic.Find("윈드_커터");
  ASSERT_GE(cutter, 0);
  ASSERT_LT(cutter, static_cast<int>(std::size(CBattleMagic::kEffects)));
  for (const int16_t id : CBattleMagic::kEffects[static_cast<size_t>(cutter)]) {
    const EffectRow* row = effect_tables::FindRow(id);
    ASSERT_NE(row, nullptr) << id;
    if (row->name[0] != '\0') ExpectSheet(std::string("effect\\") + row->name);
  }
  for (const EffectId id : {1070, 1071, 1072, 1073}) ExpectEffectSheet(id);
}

// The monster special rows the sample's skills spawn: the electric laser
// (2000, skills 31, 54 and 185) and the forepaw's blow of "사신의_미소"
// (2002, skill 85). Those rows name their sheet whole.
TEST_F(SampleBattlePicturesTest, TheMonsterSpecialSheetsTheSkillsSpawnAreThere) {
  for (const EffectId id : {2000, 2002}) {
    const EffectRow* row = effect_tables::FindRow(id);
    ASSERT_NE(row, nullptr) << id;
    ExpectSheet(row->name);
  }
}

// Every item a member can use in battle flies under the flight its name
// picks (an unlisted name takes the orange's), whose item effect names the
// sheet.
TEST_F(SampleBattlePicturesTest, EveryBattleItemHasItsFlightPicture) {
  const CItemMgr& items = CItemMgr::GetInstance();
  int usable = 0;
  for (int i = 0; i < items.GetCount(); ++i) {
    const ITM& item = *items.GetItem(i);
    if (item.kind < kItemFood || item.kind > kItemUpitem2) continue;
    ++usable;
    const int32_t code = std::clamp(CBattleItem::FlightCodeOf(item.name), 0, CBattleItem::kFlightCount - 1);
    const char* name = effect_tables::ItemName(CBattleItem::kFlights[static_cast<size_t>(code)].effect);
    ASSERT_NE(name, nullptr) << item.name;
    SCOPED_TRACE(item.name);
    ExpectSheet(std::string("effect\\") + name);
  }
  EXPECT_GT(usable, 0);
}

// The balloon a skill that heals, guards or drains shows on its target
// (emotion 12) has its action, nineteen frames long like the others.
TEST_F(SampleBattlePicturesTest, TheStruckBalloonHasItsAction) {
  const CActRes* balloons = CResMgr::GetInstance().GetResAs<CActRes>("system/emotion.act");
  ASSERT_NE(balloons, nullptr);
  ASSERT_NE(balloons->GetAction(12), nullptr);
  EXPECT_EQ(balloons->GetAction(12)->motions.size(), 19u);
}

}  // namespace
