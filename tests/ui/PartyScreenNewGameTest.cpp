// The party screen right after the sample's new game: every member's
// figures, waiting at the inn or in the party, in each view that shows
// figures.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/FileStream.h"
#include "engine/Mouse.h"
#include "engine/PackFile.h"
#include "engine/ResMgr.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MonsterMgr.h"
#include "session/Session.h"
#include "session/SkillMgr.h"
#include "tests/support/TestSupport.h"
#include "ui/UIDesktop.h"
#include "ui/UIMenuModes.h"
#include "ui/UIPartyPanels.h"

namespace {

class PartyScreenNewGameTest : public ::testing::Test {
 protected:
  PartyScreenNewGameTest() : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(testsupport::BinaryDir() / "game");
    SetResDirectory("\\");
    EXPECT_TRUE(RegisterPack("data.pak"));
    CResMgr::GetInstance().LoadGlobalIni("global.ini");
    CMagicMgr::GetInstance().Load("diary/magic.txt");
    CSkillMgr::GetInstance().Load("diary/skill.txt");
    CMonsterMgr::GetInstance().Load("diary/monster.txt");
    CItemMgr::GetInstance().Load("diary/item.txt");
    session.Init();
    g_uiOriginX = g_uiOriginY = 0;
  }
  ~PartyScreenNewGameTest() override {
    m_desktop.reset();
    CItemMgr::GetInstance().Free();
    CMonsterMgr::GetInstance().Free();
    CSkillMgr::GetInstance().Free();
    CMagicMgr::GetInstance().Free();
    session.Init();
    CResMgr::GetInstance().UnloadResources();
    FreePacks();
    std::filesystem::current_path(m_previous);
  }

  UIPartyMode* Open() {
    m_desktop = std::make_unique<UIDesktop>();
    auto* mode = new UIPartyMode;
    m_desktop->AddChild(mode);
    m_desktop->Notify(m_desktop.get(), kUiOpen, 0, 0);
    return mode;
  }
  // Steps both panels to their next view, as the player's right click does.
  void NextView() {
    CMouse::GetInstance().m_x = 300;
    CMouse::GetInstance().m_y = 200;
    m_desktop->OnRButtonDown();
    m_desktop->OnRButtonUp();
  }

  std::filesystem::path m_previous;
  CSession& session = CSession::GetInstance();
  std::unique_ptr<UIDesktop> m_desktop;
};

TEST_F(PartyScreenNewGameTest, EveryMemberShowsTheFiguresOfItsRecordInEachView) {
  using Figures = std::array<int32_t, 8>;
  // What each view's cards must show: the record's points as they stand,
  // the stats as a fresh recalculation makes them.
  const struct {
    int view;
    Figures (*expected)(const PlayerData&);
  } views[] = {
      {1, [](const PlayerData& p) { return Figures{p.maxhp, p.hp, p.maxmp1, p.mp1, p.maxmp2, p.mp2, p.maxmp3, p.mp3}; }},
      {2,
       [](const PlayerData& p) {
         PlayerData fresh = p;
         fresh.Recalc();
         return Figures{fresh.strength, fresh.vitality, fresh.agility, fresh.luck, 0, 0, 0, 0};
       }},
  };
  // The sample's new game leaves its inn empty (the start-up's inn list
  // holds maria, who is in the party). Kreutzer waits there as a character
  // of that list would: never refreshed as a member.
  ASSERT_EQ(session.innCount, 0);
  session.innIds[0] = session.FindPlayer("kreutzer");
  session.innCount = 1;
  UIPartyMode* mode = Open();
  int view = 0;
  for (const auto& v : views) {
    while (view < v.view) {
      NextView();
      ++view;
    }
    for (const UIPartyPanel* panel : {static_cast<UIPartyPanel*>(mode->m_inn), static_cast<UIPartyPanel*>(mode->m_party)}) {
      ASSERT_EQ(panel->m_displayMode, v.view);
      ASSERT_FALSE(panel->m_cards.empty());
      for (const MemberCard& card : panel->m_cards) {
        const PlayerData& p = session.players[static_cast<size_t>(card.playerId)];
        const Figures expected = v.expected(p);
        EXPECT_EQ(card.values, expected) << p.engname << " in view " << v.view;
        // Every sample character's level gives it a figure in each of the
        // first four places.
        for (size_t k = 0; k < 4; ++k) EXPECT_GT(card.values[k], 0) << p.engname << " in view " << v.view << ", figure " << k;
      }
    }
  }
}

}  // namespace
