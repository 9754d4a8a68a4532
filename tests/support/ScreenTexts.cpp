/*
 * Holds the table of screens whose drawn texts the headless runs and drawing tests check, and uses
 * it to judge the texts a check kept. The table is built on the first call to ScreenTextTable and
 * lives until the program ends, so the pointers Find returns stay valid. Each entry is keyed by
 * its check name. CoveredTexts turns an entry's covered texts into exceptions. UnreadTexts uses
 * the entry's flag and held fragments to pick which kept texts go to HiddenTexts, and with what
 * exceptions.
 */
#include "tests/support/ScreenTexts.h"

namespace testsupport {

namespace {

// Runs that check: ElderTalkRun, ElderGiftRun, FieldMenuRun,
// ItemEquipRun, InnPagesRun, DiaryOptionsRun, ShopSaveRun, SampleBattleRun,
// SampleBattleAimRun, WorldMapRun (headless, their "textcheck" lines);
// BattleMenuGoldenTest, BattleHudDrawTest, HudGoldenTest,
// HwConfigDialogTest (in-process drawings).
std::vector<ScreenTexts> BuildTable() {
  // The five texts of the tactics grid share one reason, so they sit in one array that the
  // menu_tactics entry copies into its vector.
  const CoveredText kTacticsGrid[] = {
      {"매뉴얼", "the grid of the second column's member opens at (158, 80) and hides the first column's list under it"},
      {"열혈공격", "the same grid"},
      {"공격우선", "the same grid"},
      {"도망우선", "the same grid"},
      {"공격지원", "the same grid"}};
  // Each entry gives, in order: the check name Find matches, what the screen shows, the run or
  // test that checks it, and whether the screen draws text at all. Next come the texts another
  // layer may cover, each with its reason. Screens built around one box also give fragments of
  // that box's texts and where the box lies.
  return {
      {"title", "title", "WorldMapRun", true,
       {{"Ver 1.13", "the version is written twice, the second copy a pixel up and left of the first, its shadow"}}},
      // The launcher's menu is pictures: its wallpaper and its entries' hot
      // spots; it has no text to check.
      {"launcher_setup", "launcher: the set-up dialog", "HwConfigDialogTest", true, {}},
      {"field_talk", "field HUD, message window and choice list", "ElderTalkRun", true, {}},
      {"field_farewell", "field HUD: the elder's farewell after his gifts", "ElderGiftRun", true, {}},
      {"menu_status", "field menu: status page", "FieldMenuRun", true, {}},
      {"menu_status_switched", "field menu: status page after choosing another member", "FieldMenuRun", true, {}},
      {"menu_member", "field menu: a member's pop-up menu", "FieldMenuRun", true,
       {{"Level", "the pop-up opens at the pointer + (15, 10), over the member column and the status page"},
        {"Exp", "the same pop-up"},
        {"sizz", "the same pop-up, over the first member's label"},
        {"maria", "the same pop-up, over the second member's label"}}},
      {"menu_exit", "field menu: the quit question", "FieldMenuRun", true,
       {},
       {"정말 그만 하시겠습니까?", "YES", "NO"},
       "the question opens at (230, 150), over the item diary's page"},
      {"menu_item", "field menu: item page", "ItemEquipRun", true, {}},
      {"menu_read", "field menu: an item read", "ItemEquipRun", true,
       {},
       {"여관 주인이", "지하 창고에는", "누가 쓴 것인지는", "OK"},
       "the text's box covers the whole page, from (40, 40) to (600, 400)"},
      {"menu_equip", "field menu: equipment page", "ItemEquipRun", true, {}},
      {"menu_magic", "field menu: magic page", "InnPagesRun", true, {}},
      {"menu_skill", "field menu: skill page", "InnPagesRun", true, {}},
      {"diary_item", "field menu: item diary", "DiaryOptionsRun", true, {}},
      {"diary_monster", "field menu: monster diary", "DiaryOptionsRun", true, {}},
      {"diary_scrap", "field menu: scrap diary", "DiaryOptionsRun", true, {}},
      {"menu_options", "field menu: options page", "DiaryOptionsRun", true, {}},
      {"menu_tactics", "field menu: tactics page with a member's grid", "InnPagesRun", true,
       std::vector<CoveredText>(std::begin(kTacticsGrid), std::end(kTacticsGrid))},
      // The shop's sell and appraise screens are gone: their kinds open an
      // empty desktop, which F1 or F5 leaves.
      {"shop", "shop: goods and basket", "ShopSaveRun", true,
       {{"DEF", "each member's figure stands at the foot of its stat column, on the labels' own x"},
        {"SPD", "the same figure"},
        {"MAG", "the same figure"}}},
      {"item_box", "item box", "InnPagesRun", true, {}},
      {"party", "party screen", "InnPagesRun", true,
       {{"SIZZ", "a card's name stands 20 above its point, on the figure that stands on that point"},
        {"MARIA", "the same card layout"},
        {"KREUTZER", "the same card layout"}}},
      {"save", "save screen", "ShopSaveRun", true, {}},
      {"save_question", "save screen: the question", "ShopSaveRun", true,
       {{"N E W   S A V E", "the question opens at (230, 150), over the slot list's first row"}}},
      {"save_list", "save screen after a save", "ShopSaveRun", true, {}},
      {"load", "load screen", "ShopSaveRun", true, {}},
      {"battle_menu", "battle: command menu", "SampleBattleRun", true, {}},
      {"battle_tactics", "battle: auto (tactics) sub-menu", "SampleBattleRun", true, {}},
      {"battle_sub_menus", "battle: magic, skill, item and equipment sub-menus, each tab", "BattleMenuGoldenTest",
       true, {}},
      {"battle_panels", "battle: party panels and the target panel", "SampleBattleRun", true, {}},
      {"battle_member_target", "battle: a member's turn in the target panel, the enemies' figures at the bar's end",
       "BattleHudDrawTest", true, {}},
      {"battle_panels_four", "battle: four members' panels and their portraits, at each view size", "BattleHudDrawTest",
       true, {}},
      {"battle_target", "battle: choosing a target", "SampleBattleAimRun", true, {}},
      {"battle_words", "battle: message window", "SampleBattleRun", true,
       {},
       {"장미의 독이"},
       "the window is drawn after the party panels, over them"},
      // The wheel, the panels' labels and their numbers are pictures.
      {"result_wheel", "result screen: the wheel", "SampleBattleRun", false, {}},
      {"result_counting", "result screen: counting", "SampleBattleRun", false, {}},
      {"result_level_up", "result screen: level up", "SampleBattleRun", true, {}},
      {"result_item", "result screen: a drop", "SampleBattleRun", true,
       {},
       {"획득"},
       "the drop's message, centred at y 180, is drawn over the panels: the level-up panel's first row lies under it"},
      {"result_money", "result screen: the money", "SampleBattleRun", true,
       {},
       {"획득"},
       "the money's message, centred at y 180 as the drop's, is drawn over the panels: the level-up panel's first row lies under it"},
      {"world_map", "world map", "WorldMapRun", false, {}},
      {"game_over", "game over", "HudGoldenTest", true, {}},
      {"scenario", "scenario selection", "HudGoldenTest", false, {}},
  };
}

// A linear search by exact check name. An unknown name gives nullptr, and each caller turns that
// into its own answer.
const ScreenTexts* Find(const std::string& check) {
  for (const ScreenTexts& s : ScreenTextTable()) {
    if (check == s.check) return &s;
  }
  return nullptr;
}

}  // namespace

// A function-local static is built once on the first call, even with threads, and is never freed.
const std::vector<ScreenTexts>& ScreenTextTable() {
  static const std::vector<ScreenTexts> table = BuildTable();
  return table;
}

// Only the covered texts go out; their reasons are dropped. An unknown check gives an empty list,
// so nothing is excused.
TextExceptions CoveredTexts(const std::string& check) {
  TextExceptions out;
  if (const ScreenTexts* s = Find(check)) {
    for (const CoveredText& c : s->covered) out.emplace_back(c.text);
  }
  return out;
}

// Each failing branch below returns a non-empty message naming what was wrong.
std::string UnreadTexts(const std::string& check, const std::vector<TextKept>& texts) {
  const ScreenTexts* screen = Find(check);
  if (screen == nullptr) return "no screen " + check + " in the table";
  // On a screen of pictures every kept text is itself a fault, one line each. With no texts kept,
  // the string stays empty.
  if (!screen->drawsText) {
    std::string out;
    for (const TextKept& t : texts) out += "a text on a screen of pictures: " + t.text + "\n";
    return out;
  }
  // A text screen that kept nothing means nothing was seen drawn, and that is reported rather than
  // passed.
  if (texts.empty()) return "no texts on " + check;
  // Without held fragments, every kept text is checked, with the entry's covered texts excused.
  if (screen->held.empty()) return HiddenTexts(texts, CoveredTexts(check));
  std::vector<TextKept> held;
  // A kept text joins when it contains any held fragment as a substring. The break adds it once
  // even if it matches several fragments.
  for (const TextKept& t : texts) {
    for (const char* h : screen->held) {
      if (t.text.find(h) != std::string::npos) {
        held.push_back(t);
        break;
      }
    }
  }
  // Held fragments that match no kept text mean the box was not drawn at all.
  if (held.empty()) return "none of the box's texts on " + check;
  // Only the box's own texts are checked, with no exceptions, since the box is drawn over the
  // rest.
  return HiddenTexts(held);
}

}  // namespace testsupport
