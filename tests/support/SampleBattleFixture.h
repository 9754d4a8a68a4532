#pragma once
// The sample village (or another sample map) with the game's tables loaded,
// for battles fought in process: the wolf's battle (its set holds two
// skeletons) entered by the message the wolf's touch sends, the game's
// `rand` from its seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "battle/ActionCode.h"
#include "battle/BattleObject.h"
#include "battle/BattlePhase.h"
#include "battle/BattlePlayer.h"
#include "engine/AppShell.h"
#include "engine/BitmapRes.h"
#include "engine/Controller.h"
#include "engine/FileStream.h"
#include "engine/Mouse.h"
#include "engine/ResMgr.h"
#include "field/3dFieldModel.h"
#include "field/FieldEnemy.h"
#include "field/ParticleMaker.h"
#include "field/SelvarinContext.h"
#include "field/SelvarinFrame.h"
#include "platform/Random.h"
#include "platform/TextEncoding.h"
#include "render/2dActor.h"
#include "render/3dGround.h"
#include "render/PixelRC.h"
#include "session/ITM.h"
#include "session/ItemMgr.h"
#include "session/MagicMgr.h"
#include "session/MenuList.h"
#include "session/MonsterMgr.h"
#include "session/Session.h"
#include "session/SkillMgr.h"
#include "tests/support/SampleMapFrame.h"
#include "ui/BattleMenuSet.h"

namespace testsupport {

// A field enemy of a sample map: its touch starts its battle set.
struct SampleSet {
  const char* map;
  const char* enemy;
};
inline void PrintTo(const SampleSet& c, std::ostream* out) { *out << c.map << " " << c.enemy; }
inline std::string SampleSetName(const ::testing::TestParamInfo<SampleSet>& run) { return run.param.enemy; }
// Every field enemy of the sample's maps.
inline constexpr SampleSet kSampleSets[] = {
    {"newgame", "wolf"},  {"newgame", "slime"},    {"meadow", "tornado"},  {"meadow", "ninja"},
    {"meadow", "simurgh"}, {"meadow", "heritage"}, {"meadow", "boar"},     {"meadow", "assassin"},
    {"meadow", "elder"},   {"meadow", "koren"},    {"meadow", "guard"},    {"meadow", "succubus"},
    {"meadow", "spearknight"}};

// What a fight of every use left undone: each use ordered that the user
// never started, by the user's and the use's names.
struct FightLog {
  std::vector<std::string> notUsed;
};

// The distinct trace lines (as UTF-8) that name something the game looked
// for and lacks: a file, a table entry, an action of an act, a participant.
inline std::vector<std::string> TraceFaults(const std::vector<std::string>& lines) {
  static const char* const kMarks[] = {
      "자원 찾기 에러", "File Open Error", "not in the", "not in its table", "Error In", "Illegal action",
      "Illegal motion", "Invalid", "no party member at", "dispbmp", "Not Found", "unknown", "Unknown"};
  // These name what they lack on the line after.
  static const char* const kNamedNext[] = {"Illegal action", "Illegal motion", "File Open Error"};
  const auto has = [](const std::string& line, const auto& marks) {
    return std::any_of(std::begin(marks), std::end(marks), [&](const char* mark) { return line.find(mark) != std::string::npos; });
  };
  std::set<std::string> seen;
  std::vector<std::string> faults;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!has(lines[i], kMarks)) continue;
    std::string fault = lines[i];
    if (has(fault, kNamedNext) && i + 1 < lines.size()) fault += " / " + lines[i + 1];
    if (seen.insert(fault).second) faults.push_back(platform::Cp949ToUtf8(fault));
  }
  return faults;
}

class SampleBattleFixture : public ::testing::Test {
 protected:
  explicit SampleBattleFixture(const char* map = "newgame") : m_map{map} {
    g_texturePath = "\\texture\\";  // as the game's start-up sets it
    CBitmapRes::SetDisplayGreenMask(kGreenMask565);  // as the display's start-up sets it
    m_sceneRc.SetViewSize(640, 480);
    EXPECT_TRUE(m_map.Registered());
    CResMgr::GetInstance().LoadGlobalIni("global.ini");
    CMagicMgr::GetInstance().Load("diary/magic.txt");
    CSkillMgr::GetInstance().Load("diary/skill.txt");
    CMonsterMgr::GetInstance().Load("diary/monster.txt");
    CItemMgr::GetInstance().Load("diary/item.txt");
    session.Init();
  }
  ~SampleBattleFixture() override {
    if (g_pMainKeyPad == &m_pad) g_pMainKeyPad = m_savedPad;
    g_texturePath = m_savedTexturePath;
    CBitmapRes::SetDisplayGreenMask(m_savedGreenMask);
    CItemMgr::GetInstance().Free();
    CMonsterMgr::GetInstance().Free();
    CSkillMgr::GetInstance().Free();
    CMagicMgr::GetInstance().Free();
    session.Init();
  }

  // The wolf's battle started and the pass that enters it run.
  bool EnterWolfBattle() { return EnterFieldBattle("wolf"); }
  // The battle of the map's field enemy `name` (a figure or a model), as
  // its touch starts it.
  bool EnterFieldBattle(const char* name) {
    CActor* actor = m_map.Context().FindActorByName(name);
    int32_t battleLine = -1, eventLine = -1;
    if (auto* enemy = dynamic_cast<CFieldEnemy*>(actor)) {
      battleLine = enemy->m_battleLine;
      eventLine = enemy->m_eventLine;
    } else if (auto* model = dynamic_cast<C3dFieldEnemy*>(actor)) {
      battleLine = model->m_battleLine;
      eventLine = model->m_eventLine;
    } else {
      ADD_FAILURE() << "no field enemy " << name;
      return false;
    }
    m_frame.OnMessage(actor, 0, 0, battleLine, eventLine);
    m_frame.RunGamePass();
    return m_frame.m_mode == kModeBattle;
  }

  // One battle pass; the dialogue's key is pressed whenever it waits.
  void RunBattlePass() {
    CMouse::GetInstance().m_mouseButtons[0] = m_frame.m_messageState == 5 ? kStatePressed : kStateUp;
    m_frame.RunBattle();
    m_frame.m_battleControl = 0;  // the key was for the dialogue, not a manual command
    ++m_frame.m_modeTick;
  }

  // Every fighter on the field idle.
  bool AllIdle() {
    for (const CActor* actor : m_map.Context().m_battleObjects) {
      const auto* fighter = dynamic_cast<const CBattleActor*>(actor);
      if (fighter != nullptr && fighter->m_actionCode != kActIdle) return false;
    }
    return true;
  }
  // One tick of the battle's objects and effects; the members never ask
  // for a turn.
  void Tick() {
    for (int p = 0; p < session.battlePartyCount; ++p) Member(p).m_timeGauge = 0.0f;
    m_map.Context().UpdateBattleObjects();
    m_map.Context().UpdateEffects();
  }
  CBattleActor& Member(int position) { return *static_cast<CBattleActor*>(session.GetPartyMember(position)->battlePtr); }

  // ---- Every use fought ----

  // Kreutzer and Celine join Sizz and Maria, each at the highest level,
  // where it holds everything its level teaches, rested; the party carries
  // each battle item of the tables, one for each member, and as many of
  // each system item (the catalysts spells spend).
  void JoinFullParty() {
    for (const char* name : {"kreutzer", "celine"}) session.JoinPlayer(session.GetPlayerId(name));
    int64_t top = 0;
    for (int32_t step : session.nextlevel) top += step;
    for (int p = 0; p < session.partyCount; ++p) {
      PlayerData& member = *session.GetPartyMember(p);
      member.exp = static_cast<int32_t>(std::min<int64_t>(top, INT32_MAX));
      member.UpdateLevel();
      session.RefreshMember(p);
      Rest(member);
    }
    const CItemMgr& items = CItemMgr::GetInstance();
    for (int i = kEmptyItemCount; i < items.GetCount(); ++i) {
      const int kind = items.GetItem(i)->kind;
      if ((kind >= kItemFood && kind <= kItemUpitem2) || kind == kItemSystem) session.SetItemCount(i, session.partyCount);
    }
  }

  // In the battle entered: every row of each member's magic, skill and item
  // pages chosen once through the command that row sends, aimed as the
  // player aims it, and each enemy ordered each of its abilities once as its
  // tactics order one. One participant acts at a time; everyone is kept
  // standing and rested, and no turn comes but the one given.
  FightLog FightEveryUse(int rotation) {
    FightLog log;
    InstallPad();
    for (EnemySlot& enemy : session.enemies) {
      if (enemy.actor != nullptr) enemy.maxhp = enemy.hp = kLastingHp;
    }
    for (int pass = 0; pass < 400 && !(m_frame.m_battlePhase == kPhaseRunning && AllSettled()); ++pass) FightPass();
    for (int p = 0; p < session.battlePartyCount; ++p) {
      int item = 0;
      for (const MenuUse& use : MenuUses(p)) {
        if (use.command == CBattleMenuSet::kUseItem && (item++ + rotation) % session.battlePartyCount != p) continue;
        if (!UseFromMenu(p, use)) log.notUsed.push_back(session.GetPartyMember(p)->engname + " " + use.name);
      }
    }
    for (int slot = 0; slot < CSession::kMaxEnemies; ++slot) {
      const EnemySlot& enemy = session.enemies[static_cast<size_t>(slot)];
      if (enemy.actor == nullptr) continue;
      // An ability listed twice is ordered once: the second order adds
      // nothing, and an ability may end the enemy's part in the battle (the
      // assassin's shadow raid leaves it), after which no order can come.
      std::set<int32_t> ordered;
      for (int entry = 0; entry < static_cast<int>(enemy.ability.size()); ++entry) {
        if (enemy.ability[static_cast<size_t>(entry)] < 0 || !ordered.insert(enemy.ability[static_cast<size_t>(entry)]).second) continue;
        if (!OrderAbility(slot, entry)) {
          log.notUsed.push_back(platform::Cp949ToUtf8(enemy.name) + " ability " + std::to_string(enemy.ability[static_cast<size_t>(entry)]));
        }
      }
    }
    return log;
  }

  // The enemies weakened and the members on their first tactics fight the
  // battle out; the result screen is confirmed through to the field. True
  // when the field is back.
  bool WinBattle() { return FightOut() && ConfirmResult(); }

  // The battle fought out as `WinBattle` fights it; true when the result
  // screen shows.
  bool FightOut() {
    InstallPad();
    for (EnemySlot& enemy : session.enemies) {
      if (enemy.actor == nullptr) continue;
      enemy.hp = 1;
      enemy.shp = 0;
    }
    for (int p = 0; p < session.partyCount; ++p) session.GetPartyMember(p)->tacticsId = 1;
    m_holdTurns = false;
    m_keepEnemies = false;
    for (int pass = 0; pass < 6000 && m_frame.m_mode == kModeBattle; ++pass) FightPass();
    return m_frame.m_mode == kModeBattleResult;
  }

  // The result screen confirmed through to the field; true when the field
  // is back.
  bool ConfirmResult() {
    InstallPad();
    for (int pass = 0; pass < 3000 && m_frame.m_mode == kModeBattleResult; ++pass) {
      m_pad.m_buttons[4] = pass % 20 == 19 ? kStatePressed : kStateUp;
      m_frame.RunGamePass();
    }
    m_pad.m_buttons[4] = kStateUp;
    return m_frame.m_mode == kModeField;
  }

  // Every member struck down: the battle is lost and the game over shows.
  bool LoseBattle() {
    m_keepParty = false;
    for (int p = 0; p < session.battlePartyCount; ++p) Member(p).OnMessage(nullptr, kMsgKill, 0, 0, 0);
    for (int pass = 0; pass < 1000 && m_frame.m_mode == kModeBattle; ++pass) FightPass();
    if (m_frame.m_mode != kModeGameOver) return false;
    for (int pass = 0; pass < 60; ++pass) m_frame.RunGamePass();
    return m_frame.m_mode == kModeGameOver;
  }

  // Whole again: full hit and magic points, no condition.
  static void Rest(PlayerData& member) {
    member.hp = member.maxhp;
    member.mp1 = member.maxmp1;
    member.mp2 = member.maxmp2;
    member.mp3 = member.maxmp3;
    member.stateid = 0;
  }

 private:
  static constexpr int32_t kLastingHp = 30000;
  static constexpr int kUseTicks = 900;

  // A row of a member's command pages: the command it sends, the page's
  // menu key, the spell, skill or item.
  struct MenuUse {
    int command;
    int key;
    int index;
    std::string name;
  };

  // The confirm key is pressed on a pad of the fixture's own.
  void InstallPad() {
    if (g_pMainKeyPad == &m_pad) return;
    m_savedPad = g_pMainKeyPad;
    g_pMainKeyPad = &m_pad;
  }

  // Every row the member's magic, skill and item pages list.
  std::vector<MenuUse> MenuUses(int position) {
    std::vector<MenuUse> uses;
    CBattleMenuSet& menus = CBattleMenuSet::GetInstance();
    std::set<int> seen;
    const auto add = [&](int key, const std::vector<int>& indexes) {
      const BattleMenuRecord* record = menus.GetRecord(menus.FindRecord(key));
      if (record == nullptr) return;
      for (const BattleMenuEntry& entry : record->entries) {
        if (entry.command == CBattleMenuSet::kPlaceholder || entry.index < 0 ||
            entry.index >= static_cast<int>(indexes.size())) {
          continue;
        }
        const int index = indexes[static_cast<size_t>(entry.index)];
        if (seen.insert(entry.command * 1000 + index).second) {
          uses.push_back({entry.command, key, index, platform::Cp949ToUtf8(entry.name)});
        }
      }
    };
    for (int page = 0; page < 4; ++page) {
      const int key = CBattleMenuSet::kMagicPage + page;
      if (menus.BuildSubMenu(key, position) >= 0) add(key, CMagicList::GetInstance().Indexes());
    }
    if (menus.BuildSubMenu(CBattleMenuSet::kSkills, position) >= 0) add(CBattleMenuSet::kSkills, CSkillList::GetInstance().Indexes());
    for (int page = 0; page < 4; ++page) {
      const int key = CBattleMenuSet::kItemPage + page;
      if (menus.BuildSubMenu(key, position) >= 0) add(key, CItemList::GetInstance().Indexes());
    }
    return uses;
  }

  bool AllSettled() {
    for (const CActor* actor : m_map.Context().m_battleObjects) {
      const auto* fighter = dynamic_cast<const CBattleActor*>(actor);
      if (fighter == nullptr) continue;
      const int32_t code = fighter->m_actionCode;
      if (code != kActIdle && code != kActRemoved && code != kActDefeated) return false;
    }
    return true;
  }

  // One pass of the battle: the kept participants topped up, no turn but
  // the one given, then what drawing looks up.
  void FightPass() {
    for (int p = 0; p < session.partyCount && m_keepParty; ++p) {
      PlayerData& member = *session.GetPartyMember(p);
      if (member.battlePtr == nullptr || p == m_fallen) continue;
      Rest(member);
    }
    if (m_keepEnemies) {
      for (EnemySlot& enemy : session.enemies) {
        if (enemy.actor != nullptr) enemy.hp = enemy.maxhp;
      }
    }
    if (m_holdTurns) {
      for (CActor* actor : m_map.Context().m_battleObjects) {
        auto* fighter = dynamic_cast<CBattleActor*>(actor);
        if (fighter != nullptr && fighter != m_turnGiven) fighter->m_timeGauge = 0.0f;
      }
    }
    RunBattlePass();
    QueueBattleScene();
  }

  // The battle's figures and effects put in the draw queues of a picture
  // with no device, and the queues dropped undrawn: every act, sprite and
  // action that drawing looks up is looked up, nothing is rasterized. The
  // map's own particles (the fire, the smoke) are the field's: with no
  // device their textures would load afresh every pass.
  void QueueBattleScene() {
    const Matrix& view = m_map.View().m_viewMatrix;
    for (CActor* actor : m_map.Context().m_battleObjects) {
      if (auto* sprite = dynamic_cast<C2dActor*>(actor)) sprite->Render(m_sceneRc, view);
    }
    for (CSelvarinActor* effect : m_map.Context().m_effects) {
      if (dynamic_cast<CParticleMaker*>(effect) == nullptr) effect->Render(m_sceneRc, view);
    }
    m_sceneRc.ClearQueues();
  }

  // Passes until `done` holds, at most `limit`; whether it held.
  template <class Done>
  bool RunUntil(Done done, int limit) {
    for (int pass = 0; pass < limit; ++pass) {
      if (done()) return true;
      FightPass();
    }
    return done();
  }

  // A fallen member for the revival to raise: the one after the user.
  bool StrikeDownAnother(int user) {
    m_fallen = (user + 1) % session.battlePartyCount;
    CBattleActor& fallen = Member(m_fallen);
    fallen.OnMessage(nullptr, kMsgKill, 0, 0, 0);
    return RunUntil([&] { return fallen.m_actionCode == kActRemoved; }, 200);
  }

  // The member's turn given, the row chosen from its page as the menu
  // sends it, the target confirmed on the first one offered (the fallen
  // for a revival; the first enemy's cell on the ground), then its action
  // followed to its end. True when the member took the action.
  bool UseFromMenu(int position, const MenuUse& use) {
    CBattleActor& member = Member(position);
    if (!RunUntil([&] { return m_frame.m_battlePhase == kPhaseRunning && AllSettled() && member.m_actionCode == kActIdle; }, kUseTicks)) {
      return false;
    }
    const ITM* item = use.command == CBattleMenuSet::kUseItem ? CItemMgr::GetInstance().GetItem(use.index) : nullptr;
    if (item != nullptr && item->name == "세이지" && !StrikeDownAnother(position)) return false;
    m_turnGiven = &member;
    member.m_timeGauge = 100.0f;
    const bool menu = RunUntil([&] { return m_frame.m_battlePhase == kPhaseCommandMenu && m_frame.m_commandActor == &member; }, 200);
    m_turnGiven = nullptr;
    if (!menu) return false;
    CBattleMenuSet& menus = CBattleMenuSet::GetInstance();
    menus.BuildSubMenu(use.key, position);
    const std::vector<int>& indexes = use.command == CBattleMenuSet::kCastMagic ? CMagicList::GetInstance().Indexes()
                                      : use.command == CBattleMenuSet::kUseSkill ? CSkillList::GetInstance().Indexes()
                                                                                 : CItemList::GetInstance().Indexes();
    const auto row = std::find(indexes.begin(), indexes.end(), use.index);
    if (row == indexes.end()) return false;
    m_frame.ValidateBattleCommand(use.command, static_cast<int>(row - indexes.begin()));
    if (m_frame.m_battlePhase == kPhaseGroundPoint) AimAtFirstEnemysCell();
    if (m_frame.m_battlePhase >= kPhaseAttackTarget && m_frame.m_battlePhase <= kPhaseGroundPoint) {
      m_pad.m_buttons[4] = kStatePressed;
      FightPass();
      m_pad.m_buttons[4] = kStateUp;
    }
    if (m_frame.m_battlePhase != kPhaseRunning) {
      // Refused: the menu is left by guarding.
      m_frame.ValidateBattleCommand(CBattleMenuSet::kDefend, 0);
      m_fallen = -1;
      return false;
    }
    const bool acted = RunUntil([&] { return member.m_actionCode != kActIdle; }, 60);
    if (m_fallen >= 0) {
      // The revival raises the fallen one when the item lands.
      const CBattleActor& fallen = Member(m_fallen);
      RunUntil([&] { return fallen.m_actionCode != kActRemoved; }, kUseTicks);
      m_fallen = -1;
    }
    RunUntil([&] { return AllSettled(); }, kUseTicks);
    return acted;
  }

  void AimAtFirstEnemysCell() {
    const CSelvarinActor* enemy = nullptr;
    for (const EnemySlot& slot : session.enemies) {
      if (enemy == nullptr) enemy = slot.actor;
    }
    const C3dGround* ground = m_map.Context().m_pGround;
    if (enemy == nullptr || ground == nullptr) return;
    const int32_t size = std::max(ground->CellSize(), 1);
    m_frame.m_groundCursor.keyMode = 0;
    m_frame.m_groundCursor.cellX = static_cast<int32_t>(std::floor(enemy->m_pos.x / static_cast<float>(size))) + ground->Width() / 2;
    m_frame.m_groundCursor.cellZ = static_cast<int32_t>(std::floor(enemy->m_pos.z / static_cast<float>(size))) + ground->Height() / 2;
  }

  // The enemy ordered the ability of its entry as its tactics order one:
  // the kind, the index and the target they choose, then the chosen index,
  // the walk point and the order. True when it took the action.
  bool OrderAbility(int slot, int entry) {
    auto* enemy = dynamic_cast<CBattleActor*>(session.enemies[static_cast<size_t>(slot)].actor);
    if (enemy == nullptr) return false;
    if (!RunUntil([&] { return m_frame.m_battlePhase == kPhaseRunning && AllSettled(); }, kUseTicks)) return false;
    CSession::TacticDecision& decision = session.tacticDecision;
    decision = {};
    session.SetSpecialKind(slot, entry);
    decision.index = session.enemies[static_cast<size_t>(slot)].ability[static_cast<size_t>(entry)];
    session.ChooseSpecialTarget(slot, false);
    if (decision.target == nullptr) return false;
    float x = decision.target->m_pos.x, z = decision.target->m_pos.z;
    enemy->OnMessage(&m_frame, kMsgChosenIndex, decision.index, 0, 0);
    enemy->OnMessage(&m_frame, kMsgWalkPoint, reinterpret_cast<intptr_t>(&x), reinterpret_cast<intptr_t>(&z), 0);
    enemy->OnMessage(&m_frame, kMsgOrder, reinterpret_cast<intptr_t>(static_cast<CObject*>(decision.target)), decision.kind, 0);
    const bool acted = RunUntil([&] { return enemy->m_actionCode != kActIdle; }, 60);
    RunUntil([&] { return AllSettled(); }, kUseTicks);
    return acted;
  }

  CKeyPad m_pad;
  CKeyPad* m_savedPad = nullptr;
  CPixelRC m_sceneRc{kLayout565};
  const CActor* m_turnGiven = nullptr;
  int m_fallen = -1;
  bool m_holdTurns = true;
  bool m_keepEnemies = true;

 protected:
  // The members are rested on every pass of a fight, which lifts their
  // conditions too.
  bool m_keepParty = true;

  // Seeded before the village is made, as the game does at its start,
  // whatever ran before in this process.
  std::string m_savedTexturePath = g_texturePath;
  uint32_t m_savedGreenMask = CBitmapRes::GetDisplayGreenMask();
  bool m_seeded = (platform::Srand(1), true);
  CSession& session = CSession::GetInstance();
  SampleMapFrame<CSelvarinFrame> m_map;
  CSelvarinFrame& m_frame = m_map.frame;
};

}  // namespace testsupport
