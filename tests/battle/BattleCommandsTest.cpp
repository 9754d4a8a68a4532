// The player's battle commands on a small map with stand-in participants:
// every command row with its refusals, the target lists, the target and
// ground cursors, and the phases that aim and confirm.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/ActionCode.h"
#include "engine/Controller.h"
#include "engine/Mouse.h"
#include "engine/SoundDevice.h"
#include "field/BattleSet.h"
#include "field/PickRegionList.h"
#include "platform/Random.h"
#include "render/3dGround.h"
#include "rules/Condition.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MenuList.h"
#include "session/SkillMgr.h"
#include "tests/field/BattleFixture.h"
#include "tests/session/MenuListFixture.h"
#include "ui/BattleMenuSet.h"

namespace {

using battletest::BattleFixture;
using battletest::CTestBattlePlayer;
using battletest::CTestEnemy;
using battletest::Finishing;

// Tests find sounds by their file names in the captured debug log.
constexpr const char* kMenuSound = "전투 메뉴 선택시 나는 소리.wav";
constexpr const char* kWarning = "쓸수없는메뉴선택시나는경고음.wav";
constexpr const char* kAimSound = "전투메뉴 선택 후 공격하거나 마법 걸 캐릭터를 선택할 때의 소리.wav";

// Magic of sizz by row and skills of kreutzer by row.
enum MagicRow { kHeal, kResurrection, kFire, kMeteor, kShield, kCostly, kJoint };
// Skill rows follow the order of the skill text written in the constructor.
enum SkillRow { kSlash, kBloodletting, kFocus, kDear };

namespace battlecommandstest {

// Battle items by row of the item list: the revival item, an ally potion,
// a bomb, a smoke pot aimed at the ground, incense on oneself, a curse of
// a kind not used in battle, and bread nobody wears; then a dagger and the
// catalyst heal asks for, neither in the battle list. In a namespace: kCurse
// also names a condition.
enum ItemRow { kSage, kPotion, kBomb, kSmoke, kIncense, kCurse, kBread, kDagger, kDismal };
// The item's name is also passed as its third field.
std::string Item(const std::string& name, int kind, const std::string& params) {
  return menulists::ItemText(name, 0, name, kind, params);
}
}  // namespace battlecommandstest

// A minimal magic record with a target type and a cost line. The tests tell target types apart
// only by the phase they lead to.
std::string MagicText(const std::string& name, int target, const std::string& cost) {
  return "#magic < " + name + " > < >\n#targettype " + std::to_string(target) + "\n#cost " + cost + "\n#end\n";
}

std::string SkillText(const std::string& name, int target, const std::string& cost) {
  return "#skill < " + name + " > < >\n#targettype " + std::to_string(target) + "\n#cost " + cost + "\n#end\n";
}

// Builds a small battle with sizz as player 0 and kreutzer as player 1. It replaces the sound
// flag, the main pad and the managers' data, and restores them on teardown.
class BattleCommandsTest : public BattleFixture {
 protected:
  BattleCommandsTest() : BattleFixture("map\n") {
    std::string items;
    // Seven filler items of kind 14 take ids 0 to 6, so each battle item's id is 7 plus its
    // ItemRow.
    for (int i = 0; i < 7; ++i) items += battlecommandstest::Item("e" + std::to_string(i), 14, "0");
    items += battlecommandstest::Item("세이지", 8, "0") + battlecommandstest::Item("포션", 8, "0") +
             battlecommandstest::Item("폭탄", 9, "2") + battlecommandstest::Item("연막", 9, "4") +
             battlecommandstest::Item("향", 8, "1") + battlecommandstest::Item("저주", 12, "0") +
             battlecommandstest::Item("빵", 7, "0") + battlecommandstest::Item("단검", 0, "0") +
             battlecommandstest::Item("디스말", 14, "0");
    m_dir.Write("game/data/diary/item.txt", items);
    m_dir.Write("game/data/diary/magic.txt", MagicText("힐", 0, "0 0 4 0") + MagicText("리저렉션", 0, "0 0 0 0") +
                                                 MagicText("파이어", 2, "0 0 0 0") + MagicText("메테오", 4, "0 0 4 0") +
                                                 MagicText("실드", 1, "0 0 4 0") + MagicText("비싼", 2, "0 0 99 0") +
                                                 MagicText("협력", 2, "2 0 0 2"));
    m_dir.Write("game/data/diary/skill.txt", SkillText("베기", 2, "0 0 0") +
                                                 SkillText("사혈_삼릉침술(瀉血_三稜針術)", 0, "0 0 0") +
                                                 SkillText("기합", 1, "5 0 0") + SkillText("비싼기술", 2, "99 0 0"));
    // Each manager loads the text just written; the destructor frees all three.
    EXPECT_TRUE(CItemMgr::GetInstance().Load("diary/item.txt"));
    EXPECT_TRUE(CMagicMgr::GetInstance().Load("diary/magic.txt"));
    EXPECT_TRUE(CSkillMgr::GetInstance().Load("diary/skill.txt"));
    CSession& session = CSession::GetInstance();
    // Holds one of every battle item, including the dagger and the catalyst.
    for (int i = 7; i < 7 + battlecommandstest::kDismal + 1; ++i) session.SetItemCount(i, 1);
    PlayerData& sizz = session.players[0];
    sizz.ismagicman = 1;
    // Both members start with 50 in each pool, 150 in all, which the cost checks compare against.
    sizz.mp1 = sizz.mp2 = sizz.mp3 = 50;
    PlayerData& kreutzer = session.players[1];
    kreutzer.ismagicman = 0;
    kreutzer.mp1 = kreutzer.mp2 = kreutzer.mp3 = 50;
    // Both members get the first eight magic flags.
    for (size_t m = 0; m < 8; ++m) sizz.magicFlags[m] = kreutzer.magicFlags[m] = 1;
    // Sound is switched on so that sound playing appears in the log the tests read.
    m_savedSound = g_soundEnabled;
    g_soundEnabled = 1;
    m_savedPad = g_pMainKeyPad;
    g_pMainKeyPad = &m_pad;
  }
  // Restores globals in the reverse role of the constructor and clears queued random values and
  // mouse deltas, so no test leaks state into the next.
  ~BattleCommandsTest() override {
    g_soundEnabled = m_savedSound;
    g_pickRegionList.Clear();
    CMouse::GetInstance().m_dx = CMouse::GetInstance().m_dy = 0;
    CMouse::GetInstance().m_mouseButtons = {};
    g_pMainKeyPad = m_savedPad;
    platform::ClearQueuedRand();
    Context().m_pGround = nullptr;
    CItemMgr::GetInstance().Free();
    CMagicMgr::GetInstance().Free();
    CSkillMgr::GetInstance().Free();
  }

  // Enters battle from the field with the given number of "testwolf" enemies. ASSERT_EQ in a void
  // helper only stops this helper, not the calling test.
  void Enter(int wolves = 1) {
    BattleSet& set = m_frame.m_battleSet;
    set.Reset(0, -1);
    set.typeValues = {40, 40};
    for (int i = 0; i < wolves; ++i) set.enemies[static_cast<size_t>(set.enemyCount++)] = {"testwolf", "w"};
    m_frame.m_mode = kModeField;
    m_frame.ChangeMode(kModeBattle);
    ASSERT_EQ(m_frame.m_mode, kModeBattle);
  }
  CTestBattlePlayer& Member(int id) {
    // The cast fails with std::bad_cast if the battle actor is not a test player.
    return dynamic_cast<CTestBattlePlayer&>(*CSession::GetInstance().players[static_cast<size_t>(id)].battlePtr);
  }
  CTestEnemy& Wolf(int slot = 0) {
    return dynamic_cast<CTestEnemy&>(*CSession::GetInstance().enemies[static_cast<size_t>(slot)].actor);
  }
  // The member's turn under the player's command, the menu open.
  void TurnOf(int id) {
    // Makes the member both the current actor and the one taking commands, in phase 1 with no
    // command yet. It clears its received messages so each case reads only its own.
    m_frame.m_pCurrentBattleActor = m_frame.m_commandActor = &Member(id);
    m_frame.m_battlePhase = 1;
    m_frame.m_command = -1;
    m_frame.m_caption.clear();
    m_frame.m_groundSelect = 0;
    Member(id).finishing.messages.clear();
    Member(id).finishing.values.clear();
  }
  // Casts through CObject so the value matches what the frame sends in a message's values.
  static intptr_t Ptr(CActor* actor) { return reinterpret_cast<intptr_t>(static_cast<CObject*>(actor)); }
  // Marks a button pressed on whichever pad is installed.
  static void Press(int button) { g_pMainKeyPad->m_buttons[static_cast<size_t>(button)] = kStatePressed; }

  int32_t m_savedSound = 0;
  CKeyPad m_pad;
  CKeyPad* m_savedPad = nullptr;
};

// Runs each command row once from an open menu and checks the phase, caption, sound and messages
// it leaves.
TEST_F(BattleCommandsTest, EveryCommandRowChecksAndAimsOrRefuses) {
  Enter();
  CSession& session = CSession::GetInstance();
  session.players[1].weapon = 7 + battlecommandstest::kDagger;
  CItemList::GetInstance().Build(-1, 0);
  ASSERT_TRUE(CMagicList::GetInstance().Build(4, 0));
  ASSERT_TRUE(CSkillList::GetInstance().Build(3, 1));
  // Phases seen here: 0 turn given, 1 menu kept, 2 enemy list, 3 ally list, 4 ground.
  struct Case {
    const char* what;
    int member, command, index;
    int phase;
    const char* caption;  // "" none
    const char* sound;    // the one sound, null for none
    int chosen;           // 10046's value, -1 none sent
    int orderKind;        // 10023's kind to itself, -1 none sent
  };
  const Case cases[] = {
      {"attack without weapon", 0, 0, 0, 1, "장착된 무기가 없습니다", kMenuSound, -1, -1},
      {"attack", 1, 0, 0, 2, "", kMenuSound, -1, -1},
      {"defend", 0, 1, 0, 0, "", kMenuSound, -1, 1},
      {"move", 0, 2, 0, 4, "", kMenuSound, -1, -1},
      {"revival item, nobody fallen", 1, 3, battlecommandstest::kSage, 1, "치료할 대상이 없습니다", kMenuSound, 7 + battlecommandstest::kSage, -1},
      {"potion", 0, 3, battlecommandstest::kPotion, 3, "", kMenuSound, 7 + battlecommandstest::kPotion, -1},
      {"bomb", 0, 3, battlecommandstest::kBomb, 2, "", kMenuSound, 7 + battlecommandstest::kBomb, -1},
      {"smoke on the ground", 0, 3, battlecommandstest::kSmoke, 4, "", kMenuSound, 7 + battlecommandstest::kSmoke, -1},
      {"incense on oneself", 0, 3, battlecommandstest::kIncense, 0, "", kMenuSound, 7 + battlecommandstest::kIncense, 3},
      {"a kind not for battle", 0, 3, battlecommandstest::kCurse, 1, "", nullptr, -1, -1},
      {"a row past the list", 0, 3, 40, 1, "", kMenuSound, -1, -1},
      {"pass", 0, 7, 0, 1, "", kWarning, -1, -1},
      {"auto past the tactics rows", 0, 5, 5, 1, "", kMenuSound, -1, -1},
      {"equip what nobody wears", 0, 8, battlecommandstest::kBread, 1, "빵 장착할 수 없습니다", kMenuSound, -1, -1},
      {"heal", 0, 9, kHeal, 3, "", kMenuSound, kHeal, -1},
      {"fire", 0, 9, kFire, 2, "", kMenuSound, kFire, -1},
      {"meteor", 0, 9, kMeteor, 4, "", kMenuSound, kMeteor, -1},
      {"magic beyond the MP", 0, 9, kCostly, 1, "매직포인트가 부족합니다", kMenuSound, -1, -1},
      {"resurrection, nobody fallen", 0, 9, kResurrection, 1, "치료할 대상이 없습니다", kMenuSound, kResurrection, -1},
      {"slash", 1, 10, kSlash, 2, "", kMenuSound, kSlash, -1},
      {"skill beyond the points", 1, 10, kDear, 1, "스킬포인트가 부족합니다", kMenuSound, -1, -1},
      {"skill without weapon", 0, 10, kSlash, 1, "장착된 무기가 없습니다", kMenuSound, -1, -1},
      {"bloodletting, nobody fallen", 1, 10, kBloodletting, 1, "치료할 대상이 없습니다", kMenuSound, kBloodletting, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnOf(c.member);
    testsupport::DebugLogCapture log;
    // The command goes in as a menu message with the command number and row index as its
    // arguments.
    m_frame.OnMessage(nullptr, 6, c.command, c.index, 0);
    EXPECT_EQ(m_frame.m_command, c.command);
    EXPECT_EQ(m_frame.m_battlePhase, c.phase);
    EXPECT_EQ(m_frame.m_caption, c.caption);
    // Each of the two sounds must be logged exactly when it is the case's sound, so a null sound
    // means neither was heard.
    for (const char* sound : {kMenuSound, kWarning}) EXPECT_EQ(log.Contains(sound), sound == c.sound) << sound;
    const Finishing& heard = Member(c.member).finishing;
    // Finds the first message with the given code, and the code's values share its index.
    const auto sent = [&](int code) { return std::find(heard.messages.begin(), heard.messages.end(), code); };
    if (c.chosen < 0) {
      EXPECT_EQ(sent(kMsgChosenIndex), heard.messages.end());
    } else {
      ASSERT_NE(sent(kMsgChosenIndex), heard.messages.end());
      EXPECT_EQ(heard.values[static_cast<size_t>(sent(kMsgChosenIndex) - heard.messages.begin())][0], c.chosen);
    }
    if (c.orderKind < 0) {
      EXPECT_EQ(sent(kMsgOrder), heard.messages.end());
    } else {
      ASSERT_NE(sent(kMsgOrder), heard.messages.end());
      const auto& v = heard.values[static_cast<size_t>(sent(kMsgOrder) - heard.messages.begin())];
      EXPECT_EQ(v[0], Ptr(&Member(c.member)));
      EXPECT_EQ(v[1], c.orderKind);
    }
    // Ground selection is on exactly when the phase is 4.
    EXPECT_EQ(m_frame.m_groundSelect, c.phase == 4 ? 1 : 0);
    // Only the curse item, of a kind not used in battle, logs the item type error.
    EXPECT_EQ(log.Contains("Invalid Item Type"), c.command == 3 && c.index == battlecommandstest::kCurse);
  }

  // Heal without its catalyst is refused with the catalyst's words.
  session.SetItemCount(7 + battlecommandstest::kDismal, 0);
  // With the catalyst gone, heal is refused, and the caption names the catalyst.
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 9, kHeal, 0);
  EXPECT_EQ(m_frame.m_battlePhase, 1);
  EXPECT_EQ(m_frame.m_caption, "디스말이 없습니다");
  session.SetItemCount(7 + battlecommandstest::kDismal, 1);

  // A self-aimed skill pays at once; a self-aimed magic too.
  TurnOf(1);
  // A self-aimed skill skips the target phase and takes its 5-point cost from mp1 at once.
  m_frame.OnMessage(nullptr, 6, 10, kFocus, 0);
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_LT(session.players[1].mp1, 50);
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 9, kShield, 0);
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_LT(session.players[0].mp1 + session.players[0].mp2 + session.players[0].mp3, 150);

  // Auto: the tactics chosen by row, and the order at once.
  TurnOf(0);
  // Row 2 stores tactics id 3, since ids are one above rows.
  m_frame.OnMessage(nullptr, 6, 5, 2, 0);
  EXPECT_EQ(session.players[0].tacticsId, 3);
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_NE(std::find(Member(0).finishing.messages.begin(), Member(0).finishing.messages.end(), kMsgOrder),
            Member(0).finishing.messages.end());
}

// Flight first shows the battle set's refusals, then the roll's failure text, and only the roll
// can make it succeed.
TEST_F(BattleCommandsTest, FleeingFailsWithTheSetsWordsOrTheRollAndSucceedsOnlyByTheRoll) {
  Enter();
  CSession& session = CSession::GetInstance();
  session.players[0].luck = 500;  // the roll cannot fail
  m_frame.m_battleSet.fleeRefusals = {"못 도망간다", "길이 막혔다"};
  TurnOf(0);
  Member(0).m_timeGauge = 100.0f;
  // With the queued random value 1, the second refusal's words are shown.
  platform::QueueRand({1});
  m_frame.OnMessage(nullptr, 6, 4, 0, 0);
  EXPECT_EQ(m_frame.m_command, 7);
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  // A refused flight still spends the turn: the time gauge empties and the phase returns to 0.
  EXPECT_EQ(Member(0).m_timeGauge, 0.0f);
  EXPECT_EQ(m_frame.m_caption, "길이 막혔다");

  m_frame.m_battleSet.fleeRefusals.clear();
  // With no refusals left and no luck, the roll fails.
  session.players[0].luck = 0;  // nor succeed
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 4, 0, 0);
  EXPECT_EQ(m_frame.m_command, 7);
  EXPECT_EQ(m_frame.m_caption, "도주 실패");

  session.players[0].luck = 500;
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 4, 0, 0);
  // Success leaves command 4 in place, whereas a failure replaced it with 7.
  EXPECT_EQ(m_frame.m_command, 4);  // the battle mode runs away
  EXPECT_EQ(m_frame.m_caption, "");
}

// A turn takes one command: once one gave the turn, opened a choice or won
// the flight, a second one sent in that pass (another row's letter, Enter,
// a click) changes nothing. A refused one leaves the menu to answer.
TEST_F(BattleCommandsTest, ACommandAfterTheTurnsCommandIsNotTaken) {
  // Each case sends two commands in one pass, and only the first may act unless it was refused.
  Enter();
  CSession::GetInstance().players[1].weapon = 7 + battlecommandstest::kDagger;
  CSession::GetInstance().players[1].luck = 500;  // the roll cannot fail
  using Menu = CBattleMenuSet;
  const struct {
    const char* what;
    int first, second;
    int phase;   // after both
    int orders;  // 10023 sent to the member
  } cases[] = {
      {"defend, then attack", Menu::kDefend, Menu::kAttack, 0, 1},
      {"attack, then defend", Menu::kAttack, Menu::kDefend, 2, 0},
      {"move, then auto", Menu::kMove, Menu::kChooseTactics, 4, 0},
      {"auto, then move", Menu::kChooseTactics, Menu::kMove, 0, 1},
      {"the flight won, then defend", Menu::kFlee, Menu::kDefend, 1, 0},
      {"a pass refused, then defend", Menu::kPlaceholder, Menu::kDefend, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TurnOf(1);
    CSession::GetInstance().players[1].tacticsId = 0;
    m_frame.OnMessage(nullptr, 6, c.first, 0, 0);
    m_frame.OnMessage(nullptr, 6, c.second, 0, 0);
    // The refused pass leaves the menu open, so the second command is taken.
    EXPECT_EQ(m_frame.m_command, c.first == Menu::kPlaceholder ? c.second : c.first);
    EXPECT_EQ(m_frame.m_battlePhase, c.phase);
    EXPECT_EQ(CSession::GetInstance().players[1].tacticsId, c.first == Menu::kChooseTactics ? 1 : 0);
    const std::vector<int>& heard = Member(1).finishing.messages;
    // A second order would show up as a second kMsgOrder message.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), kMsgOrder), c.orders);
  }
}

// The joint magic needs a member named "ai" in the party. Once one is found, the partner is called
// before the caster's points are checked.
TEST_F(BattleCommandsTest, AJointMagicCallsItsPartnerBeforeTheCastIsChecked) {
  SetParty({0, 1, 2});
  Enter();
  CSession& session = CSession::GetInstance();
  ASSERT_TRUE(CMagicList::GetInstance().Build(4, 0));
  TurnOf(0);
  // Player 2 joins without the name "ai", so the magic is refused and no partner is set.
  m_frame.OnMessage(nullptr, 6, 9, kJoint, 0);  // no "ai" in the party
  EXPECT_EQ(m_frame.m_caption, "협력 마법입니다");
  EXPECT_EQ(m_frame.m_partner, nullptr);

  PlayerData& ai = session.players[2];
  ai.engname = "ai";
  ai.ismagicman = 1;
  ai.mp1 = ai.mp2 = ai.mp3 = 50;
  Member(2).finishing.messages.clear();
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 9, kJoint, 0);
  EXPECT_EQ(m_frame.m_caption, "");
  EXPECT_EQ(m_frame.m_battlePhase, 2);
  EXPECT_EQ(m_frame.m_partner, &Member(2));
  EXPECT_EQ(Member(2).finishing.messages, std::vector<int>{kMsgPartnerCast});
  // A cast refused for the caster's points has called the partner all the same.
  PlayerData& sizz = session.players[0];
  // The caster's pools are saved so that later steps in this test see the fixture's values again.
  const std::array<int32_t, 3> mp{sizz.mp1, sizz.mp2, sizz.mp3};
  sizz.mp1 = sizz.mp2 = sizz.mp3 = 0;
  Member(2).finishing.messages.clear();
  m_frame.m_partner = nullptr;
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 9, kJoint, 0);
  EXPECT_EQ(m_frame.m_caption, "매직포인트가 부족합니다");
  EXPECT_EQ(m_frame.m_partner, &Member(2));
  EXPECT_EQ(Member(2).finishing.messages, std::vector<int>{kMsgPartnerCast});
  sizz.mp1 = mp[0];
  sizz.mp2 = mp[1];
  sizz.mp3 = mp[2];
}

// With four members standing the revival item is refused. Once one falls, only that member is
// offered.
TEST_F(BattleCommandsTest, RevivalIsRefusedWhileFourStandAndOffersTheFallen) {
  SetParty({0, 1, 2, 3});
  Enter();
  CItemList::GetInstance().Build(-1, 0);
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 3, battlecommandstest::kSage, 0);
  EXPECT_EQ(m_frame.m_caption, "사용할 수 없습니다");
  EXPECT_EQ(m_frame.m_battlePhase, 1);

  // Setting kActRemoved is how the test marks member 3 as fallen.
  Member(3).m_actionCode = kActRemoved;  // fallen
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 3, battlecommandstest::kSage, 0);
  EXPECT_EQ(m_frame.m_caption, "");
  EXPECT_EQ(m_frame.m_battlePhase, 3);
  ASSERT_EQ(m_frame.m_targetCount, 1);
  EXPECT_EQ(m_frame.m_targetList[0], &Member(3));
}

// Panicked and petrified allies appear in the enemy list after the enemies. Cursor moves wrap at
// both ends, keyboard and mouse.
TEST_F(BattleCommandsTest, ListsOfferPanickedAndPetrifiedAlliesAndTheCursorWrapsOntoItself) {
  SetParty({0, 1, 2});
  Enter();
  CSession& session = CSession::GetInstance();
  session.players[1].stateid = kPanic;
  session.players[2].stateid = kStone;
  session.players[0].stateid = kPanic;  // the current member is never its own target
  m_frame.m_pCurrentBattleActor = &Member(0);
  // List 0 puts the wolf before the two troubled allies, skips the current member, and remembers
  // the wolf as the last enemy target.
  m_frame.BuildTargetList(0);
  ASSERT_EQ(m_frame.m_targetCount, 3);
  EXPECT_EQ(m_frame.m_targetList[0], &Wolf());
  EXPECT_EQ(m_frame.m_targetList[1], &Member(1));
  EXPECT_EQ(m_frame.m_targetList[2], &Member(2));
  EXPECT_EQ(m_frame.m_lastEnemyTarget, &Wolf());

  // The remembered ally holds the cursor.
  m_frame.m_lastAllyTarget = &Member(2);
  // List 1 starts the cursor on the remembered ally, at position 2.
  m_frame.BuildTargetList(1);
  EXPECT_EQ(m_frame.m_targetCount, 3);
  EXPECT_EQ(m_frame.m_targetCursor, 2);
  // Down from the last entry wraps to 0, and up from 0 wraps back to 2.
  Press(kPadDown);
  m_frame.MoveTargetCursor();
  EXPECT_EQ(m_frame.m_targetCursor, 0);
  g_pMainKeyPad->m_buttons = {};
  Press(kPadUp);
  m_frame.MoveTargetCursor();
  EXPECT_EQ(m_frame.m_targetCursor, 2);

  // One enemy: back and forth keep it.
  session.players[1].stateid = session.players[2].stateid = 0;
  m_frame.BuildTargetList(0);
  ASSERT_EQ(m_frame.m_targetCount, 1);
  for (int button : {kPadUp, kPadDown}) {
    g_pMainKeyPad->m_buttons = {};
    Press(button);
    m_frame.MoveTargetCursor();
    EXPECT_EQ(m_frame.m_targetCursor, 0);
  }

  // The mouse moving over a participant's rectangle puts the cursor there.
  m_frame.BuildTargetList(1);
  g_pMainKeyPad->m_buttons = {};
  // The mouse point set below lies inside this region for Member(1).
  g_pickRegionList.Add(100, 140, 50, 120, 5, &Member(1));
  CMouse& mouse = CMouse::GetInstance();
  mouse.m_x = 120, mouse.m_y = 80;
  EXPECT_TRUE(m_frame.MoveTargetCursor());
  EXPECT_EQ(m_frame.m_targetCursor, 2);  // still: the mouse has not moved
  // A mouse delta counts as movement, so the cursor jumps to the member under the mouse.
  mouse.m_dx = 3;
  EXPECT_TRUE(m_frame.MoveTargetCursor());
  EXPECT_EQ(m_frame.m_targetCursor, 1);
  mouse.m_x = 200;
  // Outside every region the call returns false.
  EXPECT_FALSE(m_frame.MoveTargetCursor());
}

TEST_F(BattleCommandsTest, AnEmptyListRefusesWithTheWarningAndKeepsTheMenu) {
  Enter();
  CSession::GetInstance().players[0].weapon = 7 + battlecommandstest::kDagger;
  // The only enemy is dying, so the attack list is empty.
  Wolf().m_actionCode = kActDying;
  TurnOf(0);
  testsupport::DebugLogCapture log;
  m_frame.OnMessage(nullptr, 6, 0, 0, 0);
  EXPECT_EQ(m_frame.m_battlePhase, 1);
  EXPECT_TRUE(log.Contains(kWarning));
  EXPECT_FALSE(log.Contains(kMenuSound));
}

// Confirming an enemy sends the order with the target and kind 0. An ally magic pays its points
// and its catalyst only when confirmed.
TEST_F(BattleCommandsTest, ConfirmingATargetOrdersTheMemberAndPaysTheCost) {
  SetParty({0, 1, 2});
  Enter(2);
  CSession& session = CSession::GetInstance();
  session.players[1].weapon = 7 + battlecommandstest::kDagger;
  // At 100 points, the order's last value is 1.
  session.players[1].cp = 100;
  TurnOf(1);
  m_frame.OnMessage(nullptr, 6, 0, 0, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 2);
  EXPECT_EQ(m_frame.m_targetCursor, 0);
  Press(kPadDown);
  m_frame.BattleMenuInput();  // the cursor steps onto the second wolf
  EXPECT_EQ(m_frame.m_lookTarget, &Wolf(1));
  EXPECT_EQ(m_frame.m_battlePhase, 2);
  g_pMainKeyPad->m_buttons = {};
  // Button 4 confirms the target under the cursor.
  Press(4);
  testsupport::DebugLogCapture log;
  m_frame.BattleMenuInput();
  EXPECT_TRUE(log.Contains(kAimSound));
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_EQ(m_frame.m_lastEnemyTarget, &Wolf(1));
  const Finishing& heard = Member(1).finishing;
  ASSERT_EQ(heard.messages.back(), kMsgOrder);
  EXPECT_EQ(heard.values.back(), (std::array<intptr_t, 3>{Ptr(&Wolf(1)), 0, 1}));  // special at 100 points

  // A magic at an ally pays when it is confirmed.
  g_pMainKeyPad->m_buttons = {};
  ASSERT_TRUE(CMagicList::GetInstance().Build(4, 0));
  TurnOf(0);
  // An ally-aimed magic opens the list without paying anything yet.
  m_frame.OnMessage(nullptr, 6, 9, kHeal, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 3);
  const PlayerData& sizz = session.players[0];
  EXPECT_EQ(sizz.mp1 + sizz.mp2 + sizz.mp3, 150);
  // Button 5 also confirms here, and the ally chosen is sizz itself, as m_lastAllyTarget shows.
  Press(5);
  m_frame.BattleMenuInput();
  EXPECT_LT(sizz.mp1 + sizz.mp2 + sizz.mp3, 150);
  EXPECT_EQ(session.GetItemCount(7 + battlecommandstest::kDismal), 0);  // heal's catalyst
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_EQ(Member(0).finishing.messages.back(), kMsgOrder);
  EXPECT_EQ(Member(0).finishing.values.back()[1], 9);
  EXPECT_EQ(m_frame.m_lastAllyTarget, &Member(0));
}

// Adds a 21 by 15 ground to the battle context, so the centre cell is column 10, row 7.
class GroundCursorTest : public BattleCommandsTest {
 protected:
  GroundCursorTest() {
    m_ground.Allocate(21, 15);  // odd both ways
    Context().m_pGround = &m_ground;
  }
  // A triangle over the whole screen names the cell.
  void GroundUnderEverything(int column, int row) {
    CGroundPickList& picks = m_frame.GetView()->m_groundPicks;
    picks.Clear();
    picks.Add(new C3dGroundPickInfo(column, row, {-10.0f, -10.0f, 1.0f}, {2000.0f, -10.0f, 1.0f},
                                    {-10.0f, 2000.0f, 1.0f}));
    if (picks.At(0)->HitTest(320.0f, 240.0f)) return;
    picks.Clear();
    picks.Add(new C3dGroundPickInfo(column, row, {-10.0f, -10.0f, 1.0f}, {-10.0f, 2000.0f, 1.0f},
                                    {2000.0f, -10.0f, 1.0f}));
  }

  C3dGround m_ground;
};

TEST_F(GroundCursorTest, KeysStepByTheCameraSectorAndTheMouseTakesItsCell) {
  CSelvarinView& view = *m_frame.GetView();
  GroundUnderEverything(10, 7);
  float x = 0.0f, z = 0.0f;
  // The mouse's cell; its centre with integer halves.
  m_frame.MoveGroundCursor(&x, &z);
  EXPECT_EQ(m_frame.m_groundCursor.cellX, 10);
  EXPECT_EQ(m_frame.m_groundCursor.cellZ, 7);
  // Cells are 10 units wide and centred on the grid's middle cell, so cell 10 maps to x = 10 * 0 +
  // 5.
  EXPECT_FLOAT_EQ(x, 10.0f * (10 - 10) + 5.0f);
  EXPECT_FLOAT_EQ(z, 10.0f * (7 - 7) + 5.0f);

  struct Case {
    float heading;
    int button;
    int dx, dz;
  };
  // Buttons 3, 4, 2 and 5 name the screen directions 2, 6, 4 and 0, turned
  // by the camera's sector.
  const Case cases[] = {
      {0.0f, 5, 0, -1},   {0.0f, 3, -1, 0},  {0.0f, 4, 1, 0},    {22.5f, 5, -1, -1}, {45.0f, 2, 1, 1},
      {90.0f, 5, -1, 0},  {90.0f, 2, 1, 0},  {180.0f, 5, 0, 1},  {180.0f, 3, 1, 0},  {337.5f, 5, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " " << c.button);
    m_frame.m_groundCursor = {};
    view.m_yaw = c.heading;
    g_pMainKeyPad->m_buttons = {};
    Press(c.button);
    m_frame.MoveGroundCursor(&x, &z);
    EXPECT_EQ(m_frame.m_groundCursor.dx, c.dx);
    EXPECT_EQ(m_frame.m_groundCursor.dz, c.dz);
    EXPECT_EQ(m_frame.m_groundCursor.cellX, 10 + c.dx);
    EXPECT_EQ(m_frame.m_groundCursor.cellZ, 7 + c.dz);
  }

  // Offsets stop at 13 cells around the centre's cell.
  m_frame.m_groundCursor = {};
  view.m_yaw = 0.0f;
  // Twenty steps right stop at offset 13, and the cell goes past the 21-column grid to 23.
  for (int i = 0; i < 20; ++i) {
    g_pMainKeyPad->m_buttons = {};
    Press(4);
    m_frame.MoveGroundCursor(&x, &z);
  }
  EXPECT_EQ(m_frame.m_groundCursor.dx, 13);
  EXPECT_EQ(m_frame.m_groundCursor.cellX, 23);

  // Back to the mouse: no cell under it keeps the cell before.
  g_pMainKeyPad->m_buttons = {};
  // The mouse moving with no ground picks resets the offset to 0 but keeps cell 23, so x = 10 * 13
  // + 5 = 135.
  CMouse::GetInstance().m_dx = 2;
  m_frame.GetView()->m_groundPicks.Clear();
  m_frame.MoveGroundCursor(&x, &z);
  EXPECT_EQ(m_frame.m_groundCursor.dx, 0);
  EXPECT_EQ(m_frame.m_groundCursor.cellX, 23);
  EXPECT_FLOAT_EQ(x, 10.0f * (23 - 10) + 5.0f);
}

// Confirming a ground point sends kMsgWalkPoint and then kMsgOrder, whose kind follows the
// command. A ground magic pays only at this step.
TEST_F(GroundCursorTest, ConfirmingTheGroundSendsThePointThenTheOrder) {
  Enter();
  GroundUnderEverything(4, 3);
  TurnOf(0);
  // The move command opens the ground phase; its order carries kind 2.
  m_frame.OnMessage(nullptr, 6, 2, 0, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 4);
  Press(4);
  m_frame.BattleMenuInput();
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_EQ(m_frame.m_groundSelect, 0);
  const Finishing& heard = Member(0).finishing;
  ASSERT_GE(heard.messages.size(), 2u);
  EXPECT_EQ(heard.messages[heard.messages.size() - 2], kMsgWalkPoint);
  EXPECT_EQ(heard.messages.back(), kMsgOrder);
  EXPECT_EQ(heard.values.back()[1], 2);

  // A magic at the ground pays when the point is confirmed.
  ASSERT_TRUE(CMagicList::GetInstance().Build(4, 0));
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 9, kMeteor, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 4);
  const PlayerData& sizz = CSession::GetInstance().players[0];
  EXPECT_EQ(sizz.mp1 + sizz.mp2 + sizz.mp3, 150);
  g_pMainKeyPad->m_buttons = {};
  Press(4);
  m_frame.BattleMenuInput();
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_LT(sizz.mp1 + sizz.mp2 + sizz.mp3, 150);

  // An item of the area kind is thrown at the point, and the battle runs on.
  CItemList::GetInstance().Build(-1, 0);
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 3, battlecommandstest::kSmoke, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 4);
  g_pMainKeyPad->m_buttons = {};
  Press(4);
  m_frame.BattleMenuInput();
  EXPECT_EQ(m_frame.m_battlePhase, 0);
  EXPECT_EQ(heard.messages[heard.messages.size() - 2], kMsgWalkPoint);
  EXPECT_EQ(heard.messages.back(), kMsgOrder);
  // The thrown item's order carries kind 3.
  EXPECT_EQ(heard.values.back()[1], 3);

  // Any other command at the ground only logs.
  TurnOf(0);
  m_frame.OnMessage(nullptr, 6, 2, 0, 0);
  ASSERT_EQ(m_frame.m_battlePhase, 4);
  // A command with no ground handling is forced in, so the confirm logs an error. No new order is
  // sent, and the walk point stays the last message.
  m_frame.m_command = 0;
  g_pMainKeyPad->m_buttons = {};
  Press(4);
  testsupport::DebugLogCapture log;
  m_frame.BattleMenuInput();
  EXPECT_TRUE(log.Contains("Error In\t( case BM_SELECT_GROUND )"));
  EXPECT_EQ(Member(0).finishing.messages.back(), kMsgWalkPoint);
}

}  // namespace
