// The sample village's wolf battle fought in process with the leader under
// the player's command and the others on tactics. His command menu opens
// and in that very tick the last skeleton falls, or he falls, the last
// member standing: the battle goes on to its end by itself, the result
// screen, or the game over as soon as his fall has ended, without his ever
// acting. Or in that tick a member on tactics is ordered: what he chooses
// is his alone, and she acts once, as her tactics chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <string>

#include "battle/ActionCode.h"
#include "battle/BattleObject.h"
#include "battle/BattlePhase.h"
#include "field/SelvarinFrame.h"
#include "platform/Keys.h"
#include "rules/Condition.h"
#include "session/ItemMgr.h"
#include "session/MenuList.h"
#include "session/PlayerData.h"
#include "session/Session.h"
#include "tests/support/SampleBattleFixture.h"
#include "ui/BICaptionDeskTop.h"
#include "ui/BIEquipStatusBox.h"
#include "ui/BattleMenuSet.h"

namespace {

class SampleMenuMeetingTest : public testsupport::SampleBattleFixture {
 protected:
  static constexpr int kDefeatPeriod = 240;

  // The wolf's battle entered and fought until the leader's menu opens; the
  // others are struck down at once when `leaderAlone`.
  bool OpenLeadersMenu(bool leaderAlone) {
    session.GetPartyMember(0)->tacticsId = 0;
    for (int n = 1; n < session.partyCount; ++n) session.GetPartyMember(n)->tacticsId = 1;
    if (!EnterWolfBattle()) return false;
    if (leaderAlone) {
      for (int p = 1; p < session.battlePartyCount; ++p) Member(p).OnMessage(nullptr, kMsgKill, 0, 0, 0);
    }
    CBattleActor& leader = Member(0);
    for (int pass = 0; pass < 2000 && m_frame.m_mode == kModeBattle; ++pass) {
      if (m_frame.m_battlePhase == kPhaseCommandMenu && m_frame.m_commandActor == &leader) return true;
      Rest(*session.GetPartyMember(0));
      RunBattlePass();
    }
    return false;
  }
};

TEST_F(SampleMenuMeetingTest, TheLastEnemyFallingAsTheMenuOpensLeadsToTheResult) {
  ASSERT_TRUE(OpenLeadersMenu(false));
  for (const EnemySlot& enemy : session.enemies) {
    if (enemy.actor != nullptr) enemy.actor->OnMessage(nullptr, kMsgKill, 0, 0, 0);
  }
  for (int pass = 0; pass < 1000 && m_frame.m_mode == kModeBattle; ++pass) RunBattlePass();
  EXPECT_EQ(m_frame.m_mode, kModeBattleResult);
  EXPECT_EQ(m_frame.m_battleResult.skipResult, 0);
}

TEST_F(SampleMenuMeetingTest, TheLastMemberFallingAsTheMenuOpensNeverActsAndLosesOnTime) {
  ASSERT_TRUE(OpenLeadersMenu(true));
  CBattleActor& leader = Member(0);
  PlayerData& record = *session.GetPartyMember(0);
  CActor* skeleton = nullptr;
  for (const EnemySlot& enemy : session.enemies) {
    if (skeleton == nullptr) skeleton = enemy.actor;
  }
  leader.m_hitGuardTicks = 0;
  leader.OnMessage(skeleton, kMsgHit, record.hp + record.shp + 1000, 0, 0);
  ASSERT_EQ(leader.m_actionCode, kActDying);
  // The fall ends the battle as any last fall does: at the first defeat
  // check once the member is marked fallen, or as its party list empties
  // when its fall has ended, whichever comes first.
  int fellAt = -1, removedAt = -1;
  for (int pass = 0; pass < 2000 && m_frame.m_mode == kModeBattle; ++pass) {
    const int32_t tick = m_frame.m_modeTick;
    RunBattlePass();
    if (m_frame.m_mode != kModeBattle) {
      ASSERT_GE(fellAt, 0);
      ASSERT_GE(removedAt, 0);
      EXPECT_EQ(tick, std::min((fellAt / kDefeatPeriod + 1) * kDefeatPeriod, removedAt + 1));
      break;
    }
    const int32_t code = leader.m_actionCode;
    ASSERT_TRUE(code == kActDying || code == kActDefeated || code == kActRemoved) << code << " on pass " << pass;
    if (fellAt < 0 && (record.stateid & kDying) != 0) fellAt = tick;
    if (removedAt < 0 && code == kActRemoved) removedAt = tick;
  }
  EXPECT_EQ(m_frame.m_mode, kModeGameOver);
}

// Two of the leader's menu letters go down in one pass and stay down two
// more; the back key comes twenty passes later. The turn takes one command,
// the one of the row polled first: one that gives the turn, or one that
// opens a choice, where the back key then returns to his menu, still open,
// and a letter there gives the turn. Either way he defends and nothing
// more, the next menu opens, and the battle goes on to its result.
struct LetterPair {
  const char* name;
  char first, second;  // in the order their rows are polled
  bool choiceFirst;
};
void PrintTo(const LetterPair& p, std::ostream* out) { *out << p.name; }

class SampleMenuLettersTest : public SampleMenuMeetingTest, public ::testing::WithParamInterface<LetterPair> {
 protected:
  // The main menus, as the game builds them at its start.
  SampleMenuLettersTest() {
    if (!m_menus.IsBuilt()) {
      m_menus.Build();
      m_builtHere = true;
    }
  }
  ~SampleMenuLettersTest() override {
    platform::ClearScriptedKeys();
    if (m_builtHere) m_menus.Destroy();
  }

  void Hold(std::initializer_list<int> keys, bool down) {
    for (int key : keys) platform::SetScriptedKey(key, down);
  }
  bool MenuOpen() const {
    return m_frame.m_battlePhase == kPhaseCommandMenu && BICaptionDeskTop::GetInstance().ActingPosition() >= 0;
  }
  // Passes with the members whole, every action the leader takes noted.
  void Passes(int count) {
    for (int pass = 0; pass < count && m_frame.m_mode == kModeBattle; ++pass) {
      for (int n = 0; n < session.partyCount; ++n) Rest(*session.GetPartyMember(n));
      RunBattlePass();
      m_leaderActions.insert(Member(0).m_actionCode);
    }
  }
  // One letter pressed until the menu answers it: a letter held when the
  // menu last read its keys holds the letters back until all are up.
  void Answer(char letter) {
    for (int press = 0; press < 3 && MenuOpen(); ++press) {
      Hold({letter}, true);
      Passes(2);
      Hold({letter}, false);
      Passes(1);
    }
  }

  std::set<int32_t> m_leaderActions;
  CBattleMenuSet& m_menus = CBattleMenuSet::GetInstance();
  bool m_builtHere = false;
};

TEST_P(SampleMenuLettersTest, TwoLettersInOnePassGiveTheTurnOneCommand) {
  ASSERT_TRUE(OpenLeadersMenu(false));
  m_frame.m_battleSet.fleeRefusals = {"refused"};  // a flight would end the battle
  const CBattleActor& leader = Member(0);
  Hold({GetParam().first, GetParam().second}, true);
  Passes(1);
  const bool choosing = m_frame.m_battlePhase >= kPhaseAttackTarget && m_frame.m_battlePhase <= kPhaseGroundPoint;
  EXPECT_EQ(choosing, GetParam().choiceFirst) << m_frame.m_battlePhase;
  EXPECT_TRUE(m_frame.m_battlePhase == kPhaseRunning || choosing) << m_frame.m_battlePhase;
  Passes(2);
  Hold({GetParam().first, GetParam().second}, false);
  Passes(20);
  Hold({platform::VK_SPACE}, true);
  Passes(1);
  Hold({platform::VK_SPACE}, false);
  if (choosing) {
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(m_frame.m_commandActor, &leader);
    EXPECT_EQ(BICaptionDeskTop::GetInstance().ActingPosition(), 0);
    Answer('D');
  }
  EXPECT_NE(m_frame.m_battlePhase, kPhaseCommandMenu);
  for (int pass = 0; pass < 2000 && m_frame.m_mode == kModeBattle && !MenuOpen(); ++pass) Passes(1);
  ASSERT_TRUE(MenuOpen()) << "no menu opened again";
  EXPECT_TRUE(m_leaderActions.contains(kActDefend));
  for (int32_t code : {kActApproach, kActAttack, kActWalkToPoint}) EXPECT_FALSE(m_leaderActions.contains(code)) << code;
  Answer('D');
  EXPECT_TRUE(FightOut());
}

INSTANTIATE_TEST_SUITE_P(Letters, SampleMenuLettersTest,
                         ::testing::Values(LetterPair{"DefendThenAttack", 'D', 'A', false},
                                           LetterPair{"MoveThenFlee", 'M', 'F', true}),
                         [](const ::testing::TestParamInfo<LetterPair>& p) { return std::string(p.param.name); });

// The leader's menu opens and, later in the same tick, Maria (on tactics)
// is ordered; then he chooses a command in his menu.
class SampleMenuCommandMeetingTest;
struct CommandChoice {
  const char* name;
  void (*choose)(SampleMenuCommandMeetingTest&);
  bool (*carriedOut)(SampleMenuCommandMeetingTest&);  // by the leader
};
void PrintTo(const CommandChoice& c, std::ostream* out) { *out << c.name; }

// What an order changes in a member's turn.
struct Turn {
  int32_t action;
  int32_t tick;
  float gauge;
  const CBattleActor* target;
  int32_t chosen;
  int32_t tactics;
  std::array<int32_t, 8> worn;
  bool operator==(const Turn&) const = default;
};
void PrintTo(const Turn& t, std::ostream* out) {
  *out << "action " << t.action << ", tick " << t.tick << ", gauge " << t.gauge << ", chosen " << t.chosen << ", tactics "
       << t.tactics;
}

class SampleMenuCommandMeetingTest : public testsupport::SampleBattleFixture,
                                     public ::testing::WithParamInterface<CommandChoice> {
 public:
  CBattleActor& Leader() { return Member(0); }
  PlayerData& LeaderRecord() { return *session.GetPartyMember(0); }
  CSelvarinFrame& Frame() { return m_frame; }
  // As the menu sends it.
  void Choose(int command, int row) { m_frame.OnMessage(nullptr, 6, command, row, 0); }

  // Every fighter idle with the gauges held empty, then the leader's gauge
  // and Maria's full: in one pass his menu opens and she, after him in the
  // party, is ordered. False when they never stood idle for it.
  bool Meet() {
    for (int n = 0; n < session.partyCount; ++n) {
      session.GetPartyMember(n)->tacticsId = n == 0 ? 0 : 1;
      session.GetPartyMember(n)->cp = 0;
    }
    if (!EnterWolfBattle()) return false;
    for (int pass = 0; pass < 1000 && !(m_frame.m_battlePhase == kPhaseRunning && AllIdle()); ++pass) {
      HoldGauges();
      RunBattlePass();
    }
    if (m_frame.m_battlePhase != kPhaseRunning || !AllIdle()) return false;
    HoldGauges();
    Leader().m_timeGauge = Member(1).m_timeGauge = 100.0f;
    RunBattlePass();
    return true;
  }
  Turn TurnOf(const CBattleActor& member) {
    const PlayerData& record = *session.GetPartyMember(member.m_battleId[0]);
    return {member.m_actionCode, member.m_tickCount, member.m_timeGauge, member.m_target,
            member.m_chosenIndex, record.tacticsId, WornSlotItems(record)};
  }

  // An item the user aims at no one else, held by the party.
  void UseItemOnHimself() {
    const CItemMgr& items = CItemMgr::GetInstance();
    for (int i = 0; i < items.GetCount() && m_item < 0; ++i) {
      const ITM& item = *items.GetItem(i);
      const int aim = item.GetAttr(kItemTargetAttr);
      if (item.kind >= kItemFood && item.kind <= kItemUpitem2 && aim != 0 && aim != 2 && aim != 4) m_item = i;
    }
    ASSERT_GE(m_item, 0);
    session.AddItem(m_item, 1);
    Choose(CBattleMenuSet::kUseItem, RowOnPages(CBattleMenuSet::kItemPage, m_item));
  }
  // The first piece his equipment pages let him put on.
  void PutOnEquipment() {
    CBattleMenuSet& menus = CBattleMenuSet::GetInstance();
    for (int page = 0; page < 4; ++page) {
      const BattleMenuRecord* record = menus.GetRecord(menus.BuildSubMenu(CBattleMenuSet::kEquipPage + page, 0));
      ASSERT_NE(record, nullptr);
      for (const BattleMenuEntry& entry : record->entries) {
        if (entry.command != CBattleMenuSet::kEquipItem || entry.disabled != 0) continue;
        m_item = CItemList::GetInstance().Indexes()[static_cast<size_t>(entry.index)];
        Choose(CBattleMenuSet::kEquipItem, entry.index);
        return;
      }
    }
    FAIL() << "nothing for him to put on";
  }
  // The first worn slot of his equipment box released.
  void TakeOffEquipment() {
    for (int slot = 0; slot < BIEquipStatusBox::kSlots && m_slot < 0; ++slot) {
      if (BIEquipStatusBox::SlotItem(slot) >= 0) m_slot = slot;
    }
    ASSERT_GE(m_slot, 0);
    m_frame.OnMessage(nullptr, 7, m_slot, 0, 0);
  }

  int m_item = -1;
  int m_slot = -1;

 private:
  static constexpr int kItemTargetAttr = 16;

  void HoldGauges() {
    for (CActor* actor : m_map.Context().m_battleObjects) {
      if (auto* fighter = dynamic_cast<CBattleActor*>(actor)) fighter->m_timeGauge = 0.0f;
    }
    for (int n = 0; n < session.partyCount; ++n) Rest(*session.GetPartyMember(n));
  }
  // The row of `item` on the leader's pages from `firstKey`, the list of
  // its page left built as the menu leaves it.
  int RowOnPages(int firstKey, int item) {
    for (int page = 0; page < 4; ++page) {
      CBattleMenuSet::GetInstance().BuildSubMenu(firstKey + page, 0);
      const std::vector<int>& rows = CItemList::GetInstance().Indexes();
      const auto row = std::find(rows.begin(), rows.end(), item);
      if (row != rows.end()) return static_cast<int>(row - rows.begin());
    }
    ADD_FAILURE() << "no row of item " << item;
    return -1;
  }
};

const CommandChoice kCommandChoices[] = {
    {"Auto", [](SampleMenuCommandMeetingTest& t) { t.Choose(CBattleMenuSet::kChooseTactics, 0); },
     [](SampleMenuCommandMeetingTest& t) { return t.LeaderRecord().tacticsId == 1 && t.Leader().m_timeGauge < 100.0f; }},
    {"Defend", [](SampleMenuCommandMeetingTest& t) { t.Choose(CBattleMenuSet::kDefend, 0); },
     [](SampleMenuCommandMeetingTest& t) { return t.Leader().m_actionCode == kActDefend; }},
    {"ItemOnHimself", [](SampleMenuCommandMeetingTest& t) { t.UseItemOnHimself(); },
     [](SampleMenuCommandMeetingTest& t) { return t.Leader().m_actionCode == kActUse && t.Leader().m_chosenIndex == t.m_item; }},
    {"RefusedFlight",
     [](SampleMenuCommandMeetingTest& t) {
       t.Frame().m_battleSet.fleeRefusals = {"refused"};
       t.Choose(CBattleMenuSet::kFlee, 0);
     },
     [](SampleMenuCommandMeetingTest& t) {
       const CSelvarinFrame& frame = t.Frame();
       return t.Leader().m_timeGauge == 0.0f && frame.m_command == CBattleMenuSet::kPlaceholder && frame.m_caption == "refused";
     }},
    {"PutOn", [](SampleMenuCommandMeetingTest& t) { t.PutOnEquipment(); },
     [](SampleMenuCommandMeetingTest& t) {
       const std::array<int32_t, 8> worn = WornSlotItems(t.LeaderRecord());
       return std::find(worn.begin(), worn.end(), t.m_item) != worn.end();
     }},
    {"TakeOff", [](SampleMenuCommandMeetingTest& t) { t.TakeOffEquipment(); },
     [](SampleMenuCommandMeetingTest& t) { return BIEquipStatusBox::SlotItem(t.m_slot) < 0; }},
};

// The menu and all it shows are the leader's; the command chosen in it is
// carried out by him, and Maria's turn, given in that tick, is not given
// again nor changed.
TEST_P(SampleMenuCommandMeetingTest, OnlyTheMenusMemberActsAndTheOtherOnce) {
  ASSERT_TRUE(Meet());
  CBattleActor& maria = Member(1);
  ASSERT_EQ(m_frame.m_battlePhase, kPhaseCommandMenu);
  EXPECT_EQ(m_frame.m_commandActor, &Leader());
  EXPECT_EQ(m_frame.m_pCurrentBattleActor, &Leader());  // the picture above his menu
  EXPECT_EQ(m_frame.m_lookTarget, &Leader());
  EXPECT_EQ(BICaptionDeskTop::GetInstance().ActingPosition(), 0);
  ASSERT_LT(maria.m_timeGauge, 100.0f) << "Maria was not ordered";
  const Turn hers = TurnOf(maria);
  GetParam().choose(*this);
  EXPECT_TRUE(GetParam().carriedOut(*this));
  EXPECT_EQ(TurnOf(maria), hers);
}

INSTANTIATE_TEST_SUITE_P(Commands, SampleMenuCommandMeetingTest, ::testing::ValuesIn(kCommandChoices),
                         [](const ::testing::TestParamInfo<CommandChoice>& c) { return std::string(c.param.name); });

}  // namespace
