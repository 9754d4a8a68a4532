// The pictures the sample's battles ask for by number, resolved through the
// code's own tables to the names the built sample must hold: the wind
// cutter's blade and trail, the monsters' special sheets, every battle
// item's flight and the balloon a skill's working shows; and each member's
// face on the battle's and the field's screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <map>
#include <vector>

#include "battle/BattleItem.h"
#include "battle/ResultScreen.h"
#include "battle/SpawnedBattleObjects.h"
#include "effect/EffectTables.h"
#include "engine/ActRes.h"
#include "engine/BitmapRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/PlayerData.h"
#include "tests/support/SampleBattleFixture.h"

namespace {
namespace memberfaces {

using Colours = std::set<uint16_t>;  // 5-5-5, as the sprites hold them

uint16_t To555(uint16_t colour) {
  if (CBitmapRes::GetDisplayGreenMask() == kGreenMask555) return colour;
  return static_cast<uint16_t>((colour >> 11) << 10 | ((colour >> 6) & 0x1F) << 5 | (colour & 0x1F));
}

struct Area {
  size_t left, top, right, bottom;
};
constexpr Area kWhole{0, 0, SIZE_MAX, SIZE_MAX};

// The opaque colours of a run-coded picture within `area` that fill at
// least `least` pixels there; none for a missing one.
Colours PictureColours(const CBitmapRes* picture, const Area& area = kWhole, int least = 1) {
  Colours out;
  if (picture == nullptr) return out;
  std::map<uint16_t, int> count;
  const std::vector<std::vector<uint8_t>>& rows = picture->GetRows();
  for (size_t y = area.top; y < rows.size() && y < area.bottom; ++y) {
    const std::vector<uint8_t>& row = rows[y];
    size_t x = 0;
    for (size_t at = 0; at + kRleRunHeader <= row.size();) {
      const uint8_t code = row[at];
      const size_t run = static_cast<size_t>(row[at + 1] | row[at + 2] << 8);
      at += kRleRunHeader;
      const size_t size = code == kRleCopy ? 2 : code == kRleBlend ? 4 : code == kRleShade ? 1 : 0;
      for (size_t i = 0; code == kRleCopy && i < run && at + 2 * i + 1 < row.size(); ++i) {
        if (x + i >= area.left && x + i < area.right) {
          ++count[To555(static_cast<uint16_t>(row[at + 2 * i] | row[at + 2 * i + 1] << 8))];
        }
      }
      at += size * run;
      x += run;
    }
  }
  for (const auto& [colour, pixels] : count) {
    if (pixels >= least) out.insert(colour);
  }
  return out;
}

void AddImage(const CSprRes* sprites, int index, Colours* out) {
  const SprImage* image = sprites != nullptr ? sprites->GetImage(index) : nullptr;
  if (image == nullptr) return;
  for (const uint16_t pixel : image->pixels) {
    if (pixel != 0) out->insert(pixel & 0x7FFF);
  }
}

Colours MotionColours(const char* act, const char* spr, int action, int motion) {
  CResMgr& res = CResMgr::GetInstance();
  const auto* actions = res.GetResAs<CActRes>(act);
  const auto* sprites = res.GetResAs<CSprRes>(spr);
  const ActAction* drawn = actions != nullptr ? actions->GetAction(action) : nullptr;
  Colours out;
  if (drawn == nullptr || motion >= static_cast<int>(drawn->motions.size())) return out;
  for (const ActLayer& layer : drawn->motions[static_cast<size_t>(motion)].layers) {
    if (layer.kind == 0) AddImage(sprites, layer.sprite, &out);
  }
  return out;
}

// What sets each member's picture apart on one screen: its colours that no
// other member's picture there has.
std::vector<Colours> OwnColours(const std::vector<const PlayerData*>& members,
                                const std::function<Colours(const PlayerData&)>& picture) {
  std::vector<Colours> all;
  for (const PlayerData* member : members) all.push_back(picture(*member));
  std::vector<Colours> own(all.size());
  for (size_t m = 0; m < all.size(); ++m) {
    for (const uint16_t c : all[m]) {
      bool shared = false;
      for (size_t o = 0; o < all.size(); ++o) shared = shared || (o != m && all[o].count(c) != 0);
      if (!shared) own[m].insert(c);
    }
  }
  return own;
}

bool Meet(const Colours& a, const Colours& b) {
  return std::any_of(a.begin(), a.end(), [&](uint16_t c) { return b.count(c) != 0; });
}

// The squared distance of two 5-5-5 colours.
int Distance(uint16_t a, uint16_t b) {
  int sum = 0;
  for (const int shift : {10, 5, 0}) {
    const int d = (a >> shift & 0x1F) - (b >> shift & 0x1F);
    sum += d * d;
  }
  return sum;
}

// Whose portrait's own colours lie nearest `colour`: a tunic in another's
// hair colour reads as that member even when not exactly the same.
size_t NearestOwner(uint16_t colour, const std::vector<Colours>& portraits) {
  size_t owner = 0;
  int best = -1;
  for (size_t m = 0; m < portraits.size(); ++m) {
    for (const uint16_t c : portraits[m]) {
      if (best < 0 || Distance(colour, c) < best) best = Distance(colour, c), owner = m;
    }
  }
  return owner;
}

}  // namespace memberfaces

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

// Every character the sample's tables hold wears one face: what sets its
// picture or figure apart on each screen (its hair's and clothes' colours)
// is what sets its battle portrait apart, and lies nearer that than any
// other character's.
TEST_F(SampleBattlePicturesTest, EachMemberWearsOneFaceOnEveryScreen) {
  using memberfaces::Colours;
  CResMgr& res = CResMgr::GetInstance();
  const auto icon = [](int motion) {
    return [motion](const PlayerData& p) {
      return memberfaces::MotionColours(kPlayerIconAct, kPlayerIconSpr, p.playerId, motion);
    };
  };
  // Every image of the sheet the screen picks for the member.
  const auto sheet = [&](std::function<std::string(const PlayerData&)> name) {
    return [&res, name](const PlayerData& p) {
      const auto* sprites = res.GetResAs<CSprRes>(name(p));
      Colours out;
      for (int i = 0; sprites != nullptr && i < sprites->GetImageCount(); ++i) memberfaces::AddImage(sprites, i, &out);
      return out;
    };
  };
  for (const PlayerData& player : session.players) {
    if (!player.engname.empty()) session.UpdateBattleSpriteNames(player.playerId);
  }
  const struct {
    const char* name;
    std::function<Colours(const PlayerData&)> picture;
    bool onlyWhereHeld = false;  // members the sample holds no picture for are never drawn there
  } screens[] = {
      {"the member column and picker", icon(0)},
      {"the member column and picker, hovered", icon(1)},
      {"the save and load slots",
       [&](const PlayerData& p) {
         Colours out;
         memberfaces::AddImage(res.GetResAs<CSprRes>(kPlayerIconSpr), p.playerId, &out);
         return out;
       }},
      {"the time-gauge bar and the world map",
       [](const PlayerData& p) {
         return memberfaces::MotionColours("system\\battle.act", "system\\battle.spr",
                                           p.playerId + kPlayerHeadActionBase, 0);
       }},
      {"the tactics page, the inn and the shop", sheet([](const PlayerData& p) { return p.sprname; })},
      {"the walk into a battle",
       sheet([](const PlayerData& p) { return FieldFigureStem(p.engname) + ".spr"; })},
      {"the battle's current-actor panel",
       [&](const PlayerData& p) {
         return memberfaces::PictureColours(res.GetResAs<CBitmapRes>(FieldFigureStem(p.engname) + ".bmp"));
       }},
      // Ai never joins, and holds no weapon: the sample's empty weapon
      // (not named "(무기없음)") would give her the sword's sheet.
      {"the equipment page and the battle", sheet([](const PlayerData& p) { return p.battlesprname; }), true},
      {"the result screen's first pose",
       sheet([](const PlayerData& p) { return VictoryPoseSheet(p.engname, 1, -1) + ".spr"; })},
      {"the result screen's second pose",
       sheet([](const PlayerData& p) { return VictoryPoseSheet(p.engname, 2, -1) + ".spr"; })},
      // The picture in the status page's desk, inside its frame, by the
      // colours that fill it (not the blends along its smoothed edges).
      {"the status page",
       [&](const PlayerData& p) {
         return memberfaces::PictureColours(res.GetResAs<CBitmapRes>(StatusDeskFileName(p.engname)),
                                            {322, 16, 468, 226}, 30);
       },
       true},
  };
  std::vector<const PlayerData*> members;
  for (const PlayerData& player : session.players) {
    if (!player.engname.empty()) members.push_back(&player);
  }
  ASSERT_FALSE(members.empty());
  const std::vector<Colours> portraits = memberfaces::OwnColours(members, [&](const PlayerData& p) {
    return memberfaces::PictureColours(res.GetResAs<CBitmapRes>(PortraitFileName(p.engname)));
  });
  for (const auto& screen : screens) {
    const std::vector<Colours> faces = memberfaces::OwnColours(members, screen.picture);
    for (size_t m = 0; m < members.size(); ++m) {
      if (screen.onlyWhereHeld && screen.picture(*members[m]).empty()) continue;
      EXPECT_TRUE(memberfaces::Meet(faces[m], portraits[m]))
          << members[m]->engname << " on " << screen.name << " does not wear its portrait's colours";
      for (const uint16_t colour : faces[m]) {
        const size_t o = memberfaces::NearestOwner(colour, portraits);
        EXPECT_EQ(o, m) << members[m]->engname << " on " << screen.name << " wears " << members[o]->engname
                        << "'s colours (" << std::hex << colour << std::dec << ")";
      }
    }
  }
}

}  // namespace
