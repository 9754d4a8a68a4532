/*
 * Holds one game's shared state behind a single instance: player records, the party and inn id
 * lists, gold, inventory and item box, the diaries, lookups of battle participants, the pad's key
 * layout and script hook flags. The party and inn lists are fixed arrays with a separate count,
 * and the helpers clamp that count to the array size before searching. Joining takes a member out
 * of the inn, so no id sits in both lists. Lookups by party position go through GetPartyMember,
 * which logs and returns null for a bad position. The hook raisers set named flags in hooks, each
 * name built by concatenating a prefix with names or numbers.
 */
#include "session/Session.h"

#include <algorithm>
#include <cstdint>

#include "engine/Controller.h"
#include "field/SelvarinActor.h"
#include "platform/DebugLog.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "session/ItemMgr.h"

namespace {

using namespace platform;

// Action buttons 4 to 9 of each layout; every layout has the cursor keys on
// buttons 0 to 3.
constexpr int kLayoutKeys[6][6] = {
    {VK_RETURN, VK_CONTROL, 'Q', 'W', 'A', 'Z'},
    {VK_SPACE, VK_CONTROL, 'Q', 'W', 'A', 'Z'},
    {VK_RETURN, VK_SPACE, VK_F3, VK_F4, VK_HOME, VK_END},
    {VK_SPACE, VK_RETURN, VK_F3, VK_F4, VK_HOME, VK_END},
    {VK_RETURN, VK_CONTROL, VK_INSERT, VK_PRIOR, VK_DELETE, VK_NEXT},
    {VK_SPACE, VK_CONTROL, VK_INSERT, VK_PRIOR, VK_DELETE, VK_NEXT},
};

// Both box transfers cap the receiving side at this count: a box holding 250 takes at most 5 more,
// and an inventory holding 254 takes at most 1.
constexpr int kMaxBoxCount = 255;  // a save keeps one byte a count
// IsFallen compares m_actionCode with this code.
constexpr int32_t kActionFallen = 10027;
// FindLiveEnemy passes over an enemy with this code or kActionGone, but not one with
// kActionFallen.
constexpr int32_t kActionDying = 10008;
constexpr int32_t kActionGone = 10080;

// Removes the first match within the used prefix by shifting the later entries one step left. The
// old last slot keeps its value, so only count marks the end: ids {3,5,8} with count 3 and id 5
// become {3,8,8} with count 2. An absent id returns false and leaves count alone.
template <size_t N>
bool RemoveId(std::array<int32_t, N>& ids, int32_t& count, int id) {
  // Clamping keeps a negative or oversized count from making an end iterator outside the array.
  const auto end = ids.begin() + std::clamp<int32_t>(count, 0, static_cast<int32_t>(N));
  const auto it = std::find(ids.begin(), end, id);
  if (it == end) return false;
  std::copy(it + 1, end, it);
  --count;
  return true;
}

// True only when id lies within the first count entries, with count clamped to [0, N] as in
// RemoveId.
template <size_t N>
bool HoldsId(const std::array<int32_t, N>& ids, int32_t count, int id) {
  const auto end = ids.begin() + std::clamp<int32_t>(count, 0, static_cast<int32_t>(N));
  return std::find(ids.begin(), end, id) != end;
}

}  // namespace

// A function-local static, so it is built on the first call and the same object is returned for
// the rest of the program.
CSession& CSession::GetInstance() {
  static CSession session;
  return session;
}

// Buttons 0 to 3 always get the cursor keys, and buttons 4 to 9 get the keys of the layout in the
// key layout option. Without a main pad nothing is bound.
void CSession::ApplyKeyLayout() {
  if (g_pMainKeyPad == nullptr) return;
  constexpr int kCursorKeys[4] = {VK_UP, VK_LEFT, VK_RIGHT, VK_DOWN};
  for (int b = 0; b < 4; ++b) g_pMainKeyPad->BindKey(b, kCursorKeys[b]);
  for (int b = 4; b < 10; ++b) g_pMainKeyPad->BindKey(b, LayoutKey(options[kOptionKeyLayout], b));
}

// Layouts are numbered 1 to 6, so the table row is layout - 1. A layout out of range falls back to
// 1, and a button outside 4..9 gives 0. For example, layout 3 and button 5 give row 2, column 1:
// VK_SPACE.
int CSession::LayoutKey(int layout, int button) {
  if (button < 4 || button > 9) return 0;
  if (layout < 1 || layout > 6) layout = 1;
  return kLayoutKeys[layout - 1][button - 4];
}

// The caller passes its own name so the log shows which lookup got the bad id.
bool CSession::ValidId(int id, const char* where) const {
  if (id >= 0 && id < kPlayerCount) return true;
  DebugLogf("%s: no player %d", where, id);
  return false;
}

// A null actor counts as not fallen.
bool CSession::IsFallen(const CSelvarinActor* actor) { return actor != nullptr && actor->m_actionCode == kActionFallen; }

// Party and inn --------------------------------------------------------------

int CSession::JoinPlayer(int id) {
  // An invalid id is logged, but an id already in the party is refused silently. Both cases return
  // 0.
  if (!ValidId(id, "CSession::JoinPlayer") || HoldsId(partyIds, partyCount, id)) return 0;
  if (partyCount >= kMaxParty) {
    DebugLog("CSession::JoinPlayer-PartyOverflow");
    return 0;
  }
  // The result is ignored: the id may or may not be waiting at the inn.
  RemoveId(innIds, innCount, id);  // nobody stands in both lists
  partyIds[static_cast<size_t>(partyCount)] = id;
  ++partyCount;
  // The new member sits at the last position, partyCount - 1.
  RefreshMember(partyCount - 1);
  return 1;
}

// Never removes the last remaining member. It returns nothing, so callers detect a removal only by
// partyCount dropping.
void CSession::LeavePlayer(int id) {
  if (!HoldsId(partyIds, partyCount, id)) {
    DebugLog("CSession::LeavePlayer-PlayerNotFound");
  } else if (partyCount <= 1) {
    DebugLog("CSession::LeavePlayer-MinusParty");
  } else {
    RemoveId(partyIds, partyCount, id);
  }
}

void CSession::WaitPlayer(int id) {
  // The capacity check comes first, so a full inn leaves the party untouched.
  if (innCount >= kPlayerCount) {
    DebugLog("CSession::WaitPlayer-InnPartyOverflow");
    return;
  }
  const int32_t before = partyCount;
  LeavePlayer(id);
  // No drop in the count means the id was absent or was the last member, so it is not put in the
  // inn.
  if (partyCount == before) return;
  innIds[static_cast<size_t>(innCount)] = id;
  ++innCount;
}

// Checks for room in the party before taking the id off the inn list, so a refused call leaves the
// member waiting.
int CSession::GetupPlayer(int id) {
  if (!HoldsId(innIds, innCount, id)) {
    DebugLog("CSession::GetupPlayer-PlayerNotFoundFromInn");
    return 0;
  }
  if (partyCount >= kMaxParty) {
    DebugLog("CSession::GetupPlayer-PartyFull");
    return 0;
  }
  RemoveId(innIds, innCount, id);
  // JoinPlayer's own inn removal then finds nothing, since the id was removed just above.
  return JoinPlayer(id);
}

void CSession::SwapPositions(int a, int b) {
  // Equal positions, or either one failing ValidPosition, make this a no-op.
  if (a == b || !ValidPosition(a) || !ValidPosition(b)) return;
  std::swap(partyIds[static_cast<size_t>(a)], partyIds[static_cast<size_t>(b)]);
}

// Each of these is a single swap, not a rotation: MakeLeader(2) on ids {4,7,9} gives {9,7,4}.
void CSession::MakeLeader(int n) { SwapPositions(0, n); }
void CSession::MoveToBack(int n) { SwapPositions(n, partyCount - 1); }
void CSession::SwapPartyUp(int n) { SwapPositions(n - 1, n); }
void CSession::SwapPartyDown(int n) { SwapPositions(n, n + 1); }

// Returns the party position holding the player id, or -1 with a log. Despite its name, it takes a
// player id and gives a position.
int CSession::GetPartyId(int id) const {
  for (int n = 0; n < std::min<int>(partyCount, kMaxParty); ++n) {
    if (partyIds[static_cast<size_t>(n)] == id) return n;
  }
  DebugLog("CSession::GetPartyId(int playerId)- Invalid playerId");
  return -1;
}

int CSession::FindPlayer(const std::string& engname) const {
  // An empty record has no name to be found by: a script naming none would
  // otherwise bring it in as a nameless member.
  for (int id = 0; id < kPlayerCount; ++id) {
    const PlayerData& player = players[static_cast<size_t>(id)];
    if (player.HasCharacter() && player.engname == engname) return id;
  }
  return -1;
}

// Same as FindPlayer, but logs when no record has the name.
int CSession::GetPlayerId(const std::string& engname) const {
  const int id = FindPlayer(engname);
  if (id < 0) DebugLog("Invalid player engName In int\t\tCSession :: GetPlayerId(string name)");
  return id;
}

// The non-const form forwards to the const one, so the position and id checks live in one place.
PlayerData* CSession::GetPartyMember(int n) {
  return const_cast<PlayerData*>(static_cast<const CSession*>(this)->GetPartyMember(n));
}

const PlayerData* CSession::GetPartyMember(int n) const {
  if (!ValidPosition(n)) {
    DebugLogf("CSession: no party member at %d", n);
    return nullptr;
  }
  const int id = partyIds[static_cast<size_t>(n)];
  // An id stored outside the player range also gives null.
  return id >= 0 && id < kPlayerCount ? &players[static_cast<size_t>(id)] : nullptr;
}

bool CSession::IsInParty(const std::string& engname) const {
  for (int n = 0; n < std::min<int>(partyCount, kMaxParty); ++n) {
    if (GetPartyMember(n)->engname == engname) return true;
  }
  return false;
}

bool CSession::IsMemberAlive(const std::string& engname) const {
  for (int n = 0; n < std::min<int>(partyCount, kMaxParty); ++n) {
    const PlayerData* member = GetPartyMember(n);
    // A member with no battle actor counts as alive, because IsFallen(nullptr) is false.
    if (member->engname == engname && !IsFallen(member->battlePtr)) return true;
  }
  return false;
}

// Refills every current pool to its maximum and clears the low 8 bits of stateid, keeping the
// higher bits: 0x1203 becomes 0x1200.
void CSession::HealAll() {
  for (int n = 0; n < std::min<int>(partyCount, kMaxParty); ++n) {
    PlayerData& member = *GetPartyMember(n);
    member.hp = member.maxhp;
    member.shp = member.maxshp;
    member.mp1 = member.maxmp1;
    member.mp2 = member.maxmp2;
    member.mp3 = member.maxmp3;
    member.stateid &= ~0xFF;
  }
}

// Money and items --------------------------------------------------------------

void CSession::AddGold(int n) {
  // The sum is taken in 64 bits so it cannot overflow before the clamp. A negative n stops at 0,
  // and adding 100 to kMaxGold - 10 gives kMaxGold.
  gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gold} + n, 0, kMaxGold));
}

void CSession::dropgold(int n) {
  // Taking more than is held is logged, but gold still ends clamped at 0.
  const int64_t left = int64_t{gold} - n;
  if (left < 0) DebugLog("Session::dropgold-minus count");
  gold = static_cast<int32_t>(std::clamp<int64_t>(left, 0, kMaxGold));
}

// The diary level is raised to at least 1; SetItemDiary never lowers it.
void CSession::GiveItem(int item, int n) {
  AddItem(item, n);
  SetItemDiary(item, 1);
}

// Returns the count left afterwards. An unreal item gives 0, and a negative n is logged with
// nothing removed.
int CSession::dropitem(int item, int n) {
  if (!IsRealItem(item)) return 0;
  if (n < 0) {
    DebugLog("Session::dropitem-minus count");
    return GetItemCount(item);
  }
  RemoveItem(item, n);
  return GetItemCount(item);
}

void CSession::additembox(int item, int n) {
  if (!IsRealItem(item)) return;
  if (n < 0) {
    DebugLog("Session::additembox-minus count");
    return;
  }
  // Moves the smallest of the request, the amount held and the room left in the box, never below
  // 0. With n 10, 4 held and 253 in the box, min(10, 4, 2) moves 2.
  const int moved = std::max(0, std::min({n, GetItemCount(item), kMaxBoxCount - itemBox[static_cast<size_t>(item)]}));
  RemoveItem(item, moved);
  itemBox[static_cast<size_t>(item)] += moved;
}

void CSession::getitembox(int item, int n) {
  if (!IsRealItem(item)) return;
  if (n < 0) {
    DebugLog("Session::getitembox-minus count");
    return;
  }
  // Box 3, n 5 and 254 held give min(5, 3, 1) = 1. The inventory is written directly, so
  // inventoryChanged is set by hand.
  const int moved = std::max(0, std::min({n, itemBox[static_cast<size_t>(item)], kMaxBoxCount - GetItemCount(item)}));
  itemBox[static_cast<size_t>(item)] -= moved;
  inventory[static_cast<size_t>(item)] += moved;
  inventoryChanged = 1;
}

void CSession::SetItemDiary(int item, int level) {
  // Ids below kEmptyItemCount are ignored without a log.
  if (item >= 0 && item < kEmptyItemCount) return;
  if (item < 0 || item >= kDiarySlots) {
    DebugLogf("CSession::SetItemDiary: no item %d", item);
    return;
  }
  int32_t& stored = itemDiary[static_cast<size_t>(item)];
  // The stored level only ever rises.
  stored = std::max(stored, level);
  // When no variant applies, wearers keep their figures.
  if (!CItemMgr::GetInstance().ApplyVariant(item, stored)) return;
  // Whoever wears the item shows its new figures at once.
  for (PlayerData& player : players) {
    if (player.Wears(item)) player.Recalc();
  }
}

void CSession::SetMonsterDiary(int monster, int level) {
  if (monster < 0 || monster >= kDiarySlots) {
    DebugLogf("CSession::SetMonsterDiary: no monster %d", monster);
    return;
  }
  // The level only rises; calling again with a lower level changes nothing.
  monsterDiary[static_cast<size_t>(monster)] = std::max(monsterDiary[static_cast<size_t>(monster)], level);
}

void CSession::SetScrapDiary(int scrap, int level) {
  if (scrap < 0 || scrap >= kDiarySlots) {
    DebugLogf("CSession::SetScrapDiary: no scrap %d", scrap);
    return;
  }
  scrapDiary[static_cast<size_t>(scrap)] = std::max(scrapDiary[static_cast<size_t>(scrap)], level);
}

// Returns the first item whose name matches exactly, or -1 with a log.
int CSession::FindItem(const std::string& name) const {
  const CItemMgr& items = CItemMgr::GetInstance();
  for (int i = 0; i < items.GetCount(); ++i) {
    if (items.GetItem(i)->name == name) return i;
  }
  DebugLog("Invalid Item Name");
  return -1;
}

// Battle participants ------------------------------------------------------------

float CSession::ScaleByBonus(float value, int index, bool isParty) const {
  // Scales by 1 + bonus/100: 200 with bonus 25 gives 250, and bonus -50 halves the value. A
  // missing member or an enemy index out of range leaves bonus at 0, so the value is returned
  // unchanged.
  int32_t bonus = 0;
  if (isParty) {
    if (const PlayerData* member = GetPartyMember(index)) bonus = member->bonusPercent;
  } else if (index >= 0 && index < kMaxEnemies) {
    bonus = enemies[static_cast<size_t>(index)].bonusPercent;
  }
  return value * (1.0f + static_cast<float>(bonus) * 0.01f);
}

CSelvarinActor* CSession::GetBattleActor(int index, bool isParty) const {
  if (isParty) return GetPartyActor(index);
  // Enemy slots are read directly, and an empty slot gives its null actor.
  return index >= 0 && index < kMaxEnemies ? enemies[static_cast<size_t>(index)].actor : nullptr;
}

CSelvarinActor* CSession::GetPartyActor(int n) const {
  const PlayerData* member = GetPartyMember(n);
  return member != nullptr ? member->battlePtr : nullptr;
}

// Party members are searched first, so a member wins over an enemy with the same name. Empty enemy
// slots are skipped.
CSelvarinActor* CSession::FindBattleActor(const std::string& name) const {
  for (int n = 0; n < std::min<int>(partyCount, kMaxParty); ++n) {
    const PlayerData* member = GetPartyMember(n);
    if (member->engname == name) return member->battlePtr;
  }
  for (const EnemySlot& enemy : enemies) {
    if (enemy.actor != nullptr && enemy.name == name) return enemy.actor;
  }
  return nullptr;
}

int CSession::FindEnemySlot(const std::string& name) const {
  for (int i = 0; i < kMaxEnemies; ++i) {
    const EnemySlot& enemy = enemies[static_cast<size_t>(i)];
    if (enemy.actor != nullptr && enemy.name == name) return i;
  }
  DebugLog("Invalid Enemy Name");
  return -1;
}

// Finds the first occupied slot not dying or gone. On failure it still writes kMaxEnemies to
// *index.
bool CSession::FindLiveEnemy(int* index) const {
  for (int i = 0; i < kMaxEnemies; ++i) {
    const CSelvarinActor* actor = enemies[static_cast<size_t>(i)].actor;
    if (actor != nullptr && actor->m_actionCode != kActionDying && actor->m_actionCode != kActionGone) {
      *index = i;
      return true;
    }
  }
  *index = kMaxEnemies;
  return false;
}

bool CSession::CheckScarabLimit(int n) const {
  // When the name is unknown, scarab stays negative, no member is counted, and the result depends
  // on n alone.
  const int scarab = CItemMgr::GetInstance().LookupName("스카라베");
  int fallen = 0;
  for (int p = 0; p < std::min<int>(partyCount, kMaxParty); ++p) {
    const PlayerData* member = GetPartyMember(p);
    if (scarab >= 0 && IsFallen(member->battlePtr) && (member->acc2 == scarab || member->acc3 == scarab)) ++fallen;
  }
  // Fallen members wearing the item in acc2 or acc3 add to n. With n 2 and two such members the
  // sum is 4, so the result is false.
  return n + fallen < 4;
}

// Counts only the first battlePartyCount positions, skipping members without a battle actor and
// fallen ones. The escape percentage is partySum * 100 / enemySum: 150 against 300 gives 50, so
// Rand() % 100 must fall below 50. A party sum at or above the enemy sum always escapes. An enemy
// sum of 0 is treated as 1.
bool CSession::RollEscape() const {
  const CItemMgr& items = CItemMgr::GetInstance();
  int64_t partySum = 0;
  for (int p = 0; p < std::min<int>({battlePartyCount, partyCount, kMaxParty}); ++p) {
    const PlayerData* member = GetPartyMember(p);
    if (member == nullptr || member->battlePtr == nullptr || IsFallen(member->battlePtr)) continue;
    const ITM* weapon = member->weapon >= 0 && member->weapon < items.GetCount() ? items.GetItem(member->weapon) : nullptr;
    partySum += member->luck + member->intelligence + member->agility + (weapon != nullptr ? weapon->GetAttr(5) : 0);
  }
  int64_t enemySum = 0;
  for (const EnemySlot& enemy : enemies) {
    if (enemy.actor != nullptr) enemySum += enemy.spd + enemy.luck;
  }
  return platform::Rand() % 100 < partySum * 100 / std::max<int64_t>(enemySum, 1);
}

void CSession::GetMpKindNames(const std::string& engname, std::string* out1, std::string* out2,
                              std::string* out3) const {
  // Any engname not matched here gets the last set of three names.
  if (engname == "sizz" || engname == "sizz2") {
    *out1 = "Fire", *out2 = "Wind", *out3 = "Earth";
  } else if (engname == "ai") {
    *out1 = "Fire", *out2 = "Water", *out3 = "Earth";
  } else {
    *out1 = "I.S.P", *out2 = "E.S.P", *out3 = "P.S.P";
  }
}

// Hooks ------------------------------------------------------------------------

void CSession::RaiseTurnHook(const std::string& name, int n) { hooks.Set("__turn" + name + std::to_string(n), 1); }
// Flag names are joined with no separator, so "__death" with "sizz" becomes "__deathsizz", and
// RaiseTurnHook("a", 12) gives "__turna12".
void CSession::RaiseDeathHook(const std::string& name) { hooks.Set("__death" + name, 1); }
void CSession::RaiseMagicAttackHook(const std::string& a, const std::string& b) { hooks.Set("__magicattack" + a + b, 1); }
void CSession::RaiseSkillAttackHook(const std::string& a, const std::string& b) { hooks.Set("__skillattack" + a + b, 1); }
void CSession::RaiseItemUseHook(const std::string& a, const std::string& b) { hooks.Set("__itemuse" + a + b, 1); }
void CSession::RaiseItemAttackHook(const std::string& a, const std::string& b) { hooks.Set("__itemattack" + a + b, 1); }

// Setting use also clears release for the same name and item, so at most one of the pair is 1 at a
// time.
void CSession::RaiseEquipUseHook(const std::string& engname, int item) {
  hooks.Set("__equipuse" + engname + std::to_string(item), 1);
  hooks.Set("__equiprelease" + engname + std::to_string(item), 0);
}

// The mirror of RaiseEquipUseHook: release is set and use is cleared.
void CSession::RaiseEquipReleaseHook(const std::string& engname, int item) {
  hooks.Set("__equiprelease" + engname + std::to_string(item), 1);
  hooks.Set("__equipuse" + engname + std::to_string(item), 0);
}
