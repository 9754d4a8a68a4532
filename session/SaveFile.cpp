/*
 * Turns the session into a little-endian byte image and reads such an image back. Build writes
 * every block in a fixed order; Parse reads the same order through In into a Staging record and
 * checks the size, counts and ids, so the session changes only after a content has passed. Apply
 * then copies the staging in (ApplyStaging) and rebuilds what the image leaves out (Settle), while
 * Summarize parses alone for a slot preview. Blocks added by a later version are read only from
 * that version on, and a content without the "Save" prefix is read as version 0.
 */
#include "session/SaveFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/CdAudio.h"
#include "engine/FrameClock.h"
#include "platform/DebugLog.h"
#include "render/Font.h"
#include "render/RC.h"
#include "session/ClockSeconds.h"
#include "session/ItemMgr.h"
#include "session/Session.h"

namespace savefile {
namespace {

// Per player in file order; Summarize reads the level at index 1, and indexes 19 to 26 are the
// equipment slots.
constexpr int kSummaryFields = 27;
constexpr int kOptionFont = 2;
constexpr int kOptionFrameSkip = 6;

// Inventory slots at or above this are written as 0 and ignored when loading, so a short item
// table never indexes past itself.
int ItemTableCount() { return std::min(CItemMgr::GetInstance().GetCount(), CSession::kItemSlots); }

// The summary fields in file order.
std::array<int32_t*, kSummaryFields> SummaryFields(PlayerData& p) {
  // The order here is the file layout: reordering it changes every save and breaks ApplySummary's
  // slot offset of 19.
  return {&p.exp,      &p.lvl,    &p.hp,       &p.maxhp,        &p.shp,     &p.maxshp, &p.mp1,
          &p.maxmp1,   &p.mp2,    &p.maxmp2,   &p.mp3,          &p.maxmp3,  &p.cp,     &p.stateid,
          &p.strength, &p.vitality, &p.intelligence, &p.agility, &p.luck,   &p.weapon, &p.armor,
          &p.shield,   &p.helmet, &p.shoes,    &p.acc1,         &p.acc2,    &p.acc3};
}

// The empty item of each equipment slot, in summary order from field 19.
constexpr int32_t kSlotEmpty[8] = {kEmptyWeapon, kEmptyArmor, kEmptyShield, kEmptyHelmet,
                                   kEmptyShoes,  kEmptyAcc1,  kEmptyAcc23,  kEmptyAcc23};

// Appends fields to a growing buffer; Get hands the buffer out so Build can pad it directly.
class Out {
 public:
  void Bytes(const void* b, size_t n) {
    const auto* p = static_cast<const uint8_t*>(b);
    m_bytes.insert(m_bytes.end(), p, p + n);
  }
  // Low byte first, whatever the host order: 0x01020304 becomes 04 03 02 01.
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // The raw bit pattern goes out, so NaN and infinity are written as they are; Parse later refuses
  // a non-finite position.
  void F32(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    I32(static_cast<int32_t>(u));
  }
  void U16(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  // A count or level as one byte: never wrapped, logged when it does not fit.
  void Byte(int32_t v, const char* what) {
    // Saturates instead of wrapping: 300 is written as 255 and -1 as 0, each with a log line.
    if (v < 0 || v > 255) DebugLogf("save: %s %d does not fit a byte", what, v);
    m_bytes.push_back(static_cast<uint8_t>(std::clamp(v, 0, 255)));
  }
  void Name(const std::string& s, const char* what) {
    // A name of exactly kNameBytes bytes fills the field with no terminating zero; In::Name still
    // reads it back whole because strnlen stops at the field's end.
    if (s.size() >= kNameBytes) DebugLogf("save: %s cut to %d bytes: %s", what, kNameBytes, s.c_str());
    std::array<char, kNameBytes> field{};
    std::memcpy(field.data(), s.data(), std::min(s.size(), static_cast<size_t>(kNameBytes)));
    Bytes(field.data(), field.size());
  }
  std::vector<uint8_t>& Get() { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

// Reads the content field by field; a read past its end gives zeros and
// marks the reader failed, so no layout can read outside the bytes.
class In {
 public:
  // Starts at 5 after the "Save" prefix and version byte, or at 0 without them.
  In(const std::vector<uint8_t>& b, size_t at) : m_b(b), m_at(at) {}
  int32_t I32() {
    uint32_t u = 0;
    if (!Take(4)) return 0;
    // Reassembles the four bytes Take just passed over, low byte first.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(m_b[m_at - 4 + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(u);
  }
  float F32() {
    const auto u = static_cast<uint32_t>(I32());
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
  uint16_t U16() {
    if (!Take(2)) return 0;
    return static_cast<uint16_t>(m_b[m_at - 2] | m_b[m_at - 1] << 8);
  }
  uint8_t Byte() { return Take(1) ? m_b[m_at - 1] : 0; }
  // The bytes up to the first zero within the field.
  std::string Name(size_t n) {
    // A failed Take yields an empty name, like the zeros of the other readers.
    if (!Take(n)) return {};
    const auto* p = reinterpret_cast<const char*>(m_b.data() + m_at - n);
    return std::string(p, strnlen(p, n));
  }
  bool Failed() const { return m_failed; }

 private:
  bool Take(size_t n) {
    // Comparing the remaining byte count with n avoids the overflow m_at + n could cause; once
    // failed, every later read fails too.
    if (m_failed || m_at > m_b.size() || m_b.size() - m_at < n) {
      m_failed = true;
      return false;
    }
    m_at += n;
    return true;
  }

  const std::vector<uint8_t>& m_b;
  size_t m_at;
  bool m_failed = false;
};

}  // namespace

// Returns an empty vector when the variables exceed the save's limit; every write below must keep
// Parse's order.
std::vector<uint8_t> Build(CSession& s) {
  if (s.scriptVariables.Size() > static_cast<size_t>(kMaxVariables)) {
    DebugLogf("save: %zu script variables are more than a save holds", s.scriptVariables.Size());
    return {};
  }
  Out o;
  o.Bytes("Save", 4);
  o.Byte(kVersion, "version");
  o.Name(s.placeName, "place name");
  o.I32(s.gold);
  o.I32(s.playTime);
  o.F32(s.posX);
  o.F32(s.posZ);
  o.I32(s.facing);
  // Every record is written, empty ones included, kSummaryFields integers each.
  for (PlayerData& p : s.players) {
    for (int32_t* f : SummaryFields(p)) o.I32(*f);
  }
  // Party positions past the count are padded with 0, so the block always has kMaxParty bytes.
  for (int i = 0; i < CSession::kMaxParty; ++i) o.Byte(i < s.partyCount ? s.partyIds[i] : 0, "party id");
  o.Byte(s.partyCount, "party count");
  for (int i = 0; i < CSession::kPlayerCount; ++i) o.Byte(i < s.innCount ? s.innIds[i] : 0, "inn id");
  o.Byte(s.innCount, "inn count");
  const int items = ItemTableCount();
  for (int i = 0; i < CSession::kItemSlots; ++i) o.Byte(i < items ? s.GetItemCount(i) : 0, "item count");
  for (int32_t v : s.itemBox) o.Byte(v, "item-box count");
  // The item and monster diaries and the three tables after them are read back by Parse as the one
  // diary block.
  for (const auto* table : {s.itemDiary.data(), s.monsterDiary.data()}) {
    for (int i = 0; i < CSession::kDiarySlots; ++i) o.Byte(table[i], "diary level");
  }
  for (int32_t v : s.spareTable1) o.Byte(v, "diary level");
  for (int32_t v : s.spareTable2) o.Byte(v, "diary level");
  for (int32_t v : s.scrapDiary) o.Byte(v, "diary level");
  for (int32_t v : s.options) o.I32(v);
  // Build refused more than kMaxVariables above, so the count fits its 16 bits.
  o.U16(static_cast<uint16_t>(s.scriptVariables.Size()));
  for (const auto& [name, value] : s.scriptVariables.Entries()) {
    o.Name(name, "script variable");
    if (value < INT16_MIN || value > INT16_MAX) DebugLogf("save: %s = %d kept as int16", name.c_str(), value);
    // Out of range values keep only their low 16 bits: 40000 reads back as -25536.
    o.U16(static_cast<uint16_t>(value));
  }
  // Tactics form the version 1 block, fog and the CD position the version 2 block.
  for (const PlayerData& p : s.players) {
    o.I32(p.tacticsId);
    o.I32(p.customTactic);
  }
  const FogSettings& fog = CRC::s_fogSettings;
  o.I32(CRC::s_fogOn);
  o.I32(fog.mode);
  o.I32(static_cast<int32_t>(fog.color));
  o.I32(fog.enabled);
  o.F32(fog.density);
  o.F32(fog.start);
  o.F32(fog.end);
  o.I32(g_cdAudio.m_disc);
  o.I32(g_cdAudio.m_track);
  // Version 3 block: kMaxMagicFlags integers per record.
  for (const PlayerData& p : s.players) {
    for (int32_t f : p.magicFlags) o.I32(f);
  }
  // Version 4 block: the held items and held gold.
  for (int32_t v : s.heldItems) o.Byte(v, "held item count");
  o.I32(s.heldGold);
  // Version 5 block: kItemSlots zero bytes, skipped on load, before the stat bonuses.
  o.Get().resize(o.Get().size() + CSession::kItemSlots, 0);
  for (const PlayerData& p : s.players) {
    for (int32_t v : p.statBonus) o.I32(v);
  }
  return std::move(o.Get());
}

namespace {

// Everything a content carries, parsed and checked before the session changes.
struct Staging {
  int version = 0;
  std::string placeName;
  int32_t gold = 0, playTime = 0, facing = 0;
  float posX = 0, posZ = 0;
  std::array<std::array<int32_t, kSummaryFields>, CSession::kPlayerCount> summaries{};
  std::array<int32_t, CSession::kMaxParty> partyIds{};
  std::array<int32_t, CSession::kPlayerCount> innIds{};
  int32_t partyCount = 0, innCount = 0;
  std::array<uint8_t, CSession::kItemSlots> inventory{}, itemBox{}, heldItems{};
  // The whole diary block read as one span; ApplyStaging splits it in the order Build wrote it.
  std::array<uint8_t, 3584> diary{};
  std::array<int32_t, 8> options{};
  std::vector<std::pair<std::string, int32_t>> variables;
  std::array<std::array<int32_t, 2>, CSession::kPlayerCount> tactics{};
  std::array<int32_t, 7> fog{};
  int32_t cdDisc = 0, cdTrack = 0;
  std::array<std::array<int32_t, kMaxMagicFlags>, CSession::kPlayerCount> magicFlags{};
  int32_t heldGold = 0;
  std::array<std::array<int32_t, 5>, CSession::kPlayerCount> statBonus{};
};

// Logs the reason and returns false so that Parse can end with return Refuse(...).
bool Refuse(const char* why) {
  DebugLogf("세이브 파일 이상! (%s)", why);
  return false;
}

// Ids within a count: all below 32 and none twice.
bool IdsValid(const int32_t* ids, int count) {
  std::array<bool, CSession::kPlayerCount> seen{};
  for (int i = 0; i < count; ++i) {
    // Ids come from single bytes, so none is negative; 32 or more, or a repeat, fails the set.
    if (ids[i] >= CSession::kPlayerCount || seen[static_cast<size_t>(ids[i])]) return false;
    seen[static_cast<size_t>(ids[i])] = true;
  }
  return true;
}

// Ids (already valid) naming only records with a character: an empty record
// would stand in the party, or join it from the inn, as a nameless member.
bool IdsFilled(const CSession& s, const int32_t* ids, int count) {
  return std::all_of(ids, ids + count, [&](int32_t id) { return s.players[static_cast<size_t>(id)].HasCharacter(); });
}

bool Parse(const CSession& s, const std::vector<uint8_t>& c, Staging& st) {
  // Fewer than five bytes, or no "Save" at the start, means version 0 read from byte 0.
  const bool prefixed = c.size() >= 5 && std::memcmp(c.data(), "Save", 4) == 0;
  st.version = prefixed ? c[4] : 0;
  if (st.version > kVersion) return Refuse("version above 5");
  // The fixed part of the version's layout leaves the variable block; e.g. with n variables it
  // must be exactly 2 + n * kVariableRecord bytes.
  const int64_t varBytes = static_cast<int64_t>(c.size()) - kFixedPart[st.version];
  // Fewer than 2 bytes leave no room even for the variable count.
  if (varBytes < 2) return Refuse("content too short");
  In in(c, prefixed ? 5 : 0);
  st.placeName = in.Name(kNameBytes);
  st.gold = in.I32();
  st.playTime = in.I32();
  st.posX = in.F32();
  st.posZ = in.F32();
  st.facing = in.I32();
  for (auto& summary : st.summaries) {
    for (int32_t& f : summary) f = in.I32();
  }
  for (int32_t& id : st.partyIds) id = in.Byte();
  st.partyCount = in.Byte();
  for (int32_t& id : st.innIds) id = in.Byte();
  st.innCount = in.Byte();
  for (uint8_t& v : st.inventory) v = in.Byte();
  for (uint8_t& v : st.itemBox) v = in.Byte();
  for (uint8_t& v : st.diary) v = in.Byte();
  for (int32_t& v : st.options) v = in.I32();
  const uint16_t n = in.U16();
  // An exact match also refuses trailing bytes, which a read-until-failure check would miss.
  if (varBytes != 2 + static_cast<int64_t>(kVariableRecord) * n) return Refuse("script variables do not fill their block");
  for (int i = 0; i < n; ++i) {
    std::string name = in.Name(kNameBytes);
    // Read back as signed: 0xFFFF becomes -1.
    st.variables.emplace_back(std::move(name), static_cast<int16_t>(in.U16()));
  }
  if (st.version >= 1) {
    for (auto& t : st.tactics) t = {in.I32(), in.I32()};
  }
  if (st.version >= 2) {
    for (int32_t& f : st.fog) f = in.I32();
    st.cdDisc = in.I32();
    st.cdTrack = in.I32();
  }
  if (st.version >= 3) {
    for (auto& flags : st.magicFlags) {
      for (int32_t& f : flags) f = in.I32();
    }
  }
  if (st.version >= 4) {
    for (uint8_t& v : st.heldItems) v = in.Byte();
    st.heldGold = in.I32();
  }
  if (st.version >= 5) {
    for (int i = 0; i < CSession::kItemSlots; ++i) in.Byte();
    for (auto& bonus : st.statBonus) {
      for (int32_t& v : bonus) v = in.I32();
    }
  }
  // Reads past the end returned zeros; this single check after all reads discards them.
  if (in.Failed()) return Refuse("content too short");
  // The party could stand nowhere.
  if (!std::isfinite(st.posX) || !std::isfinite(st.posZ)) return Refuse("position");
  // A load with nobody in the party is refused; the inn may be empty.
  if (st.partyCount == 0 || st.partyCount > CSession::kMaxParty) return Refuse("party count");
  if (st.innCount > CSession::kPlayerCount) return Refuse("inn count");
  if (!IdsValid(st.partyIds.data(), st.partyCount) || !IdsValid(st.innIds.data(), st.innCount)) return Refuse("ids");
  if (!IdsFilled(s, st.partyIds.data(), st.partyCount) || !IdsFilled(s, st.innIds.data(), st.innCount)) {
    return Refuse("ids of empty records");
  }
  return true;
}

int32_t LoadedLevel(int32_t level) { return std::clamp(level, 1, 99); }

// Copies the raw summary first, then repairs the slots and the level in place.
void ApplySummary(PlayerData& p, const std::array<int32_t, kSummaryFields>& summary, int items) {
  const auto fields = SummaryFields(p);
  for (int f = 0; f < kSummaryFields; ++f) *fields[f] = summary[f];
  for (int slot = 0; slot < 8; ++slot) {
    int32_t& item = *fields[19 + slot];
    // The bound is at least kEmptyItemCount so the empty items stay valid even without an item
    // table; a bad index becomes the slot's empty item.
    if (item < 0 || item >= std::max(items, static_cast<int>(kEmptyItemCount))) {
      DebugLogf("load: %s wears item %d outside the item table", p.engname.c_str(), item);
      item = kSlotEmpty[slot];
    }
  }
  // An empty record's level 0 is no damage: only a character's is mended.
  if (p.HasCharacter() && (p.lvl < 1 || p.lvl > 99)) {
    DebugLogf("load: %s level %d clamped", p.engname.c_str(), p.lvl);
    p.lvl = LoadedLevel(p.lvl);
  }
}

// Options that would leave the game unusable keep their current values.
void ApplyOptions(CSession& s, const std::array<int32_t, 8>& options) {
  // The previous options are copied before the overwrite so that any single rejected option can
  // return to its old value.
  const std::array<int32_t, 8> before = s.options;
  s.options = options;
  const auto keep = [&](int k, bool ok, const char* what) {
    if (ok) return;
    DebugLogf("load: %s %d kept at %d", what, options[k], before[k]);
    s.options[k] = before[k];
  };
  // Font 1 to kLastFont, key layout 1 to 6, a frame skip of 0 or more.
  keep(kOptionFont, options[kOptionFont] >= 1 && options[kOptionFont] <= CSession::kLastFont, "font");
  keep(CSession::kOptionKeyLayout, options[CSession::kOptionKeyLayout] >= 1 && options[CSession::kOptionKeyLayout] <= 6,
       "key layout");
  keep(kOptionFrameSkip, options[kOptionFrameSkip] >= 0, "frame skip");
}

// Runs only after Parse succeeded; blocks a version lacks leave the session's present values in
// place.
void ApplyStaging(CSession& s, const Staging& st) {
  const int items = ItemTableCount();
  s.placeName = st.placeName;
  s.gold = st.gold;
  s.playTime = st.playTime;
  s.posX = st.posX;
  s.posZ = st.posZ;
  s.facing = st.facing;
  for (int id = 0; id < CSession::kPlayerCount; ++id) ApplySummary(s.players[id], st.summaries[id], items);
  s.partyIds = st.partyIds;
  s.partyCount = st.partyCount;
  s.innIds = st.innIds;
  s.innCount = st.innCount;
  // Cleared first, so slots beyond the item table stay 0; only nonzero counts pass through
  // SetItemCount.
  s.inventory.fill(0);
  s.itemBox.fill(0);
  for (int i = 0; i < items; ++i) {
    if (st.inventory[i] != 0) s.SetItemCount(i, st.inventory[i]);
    s.itemBox[i] = st.itemBox[i];
  }
  // Walks the diary block in the order Build wrote its five tables.
  size_t at = 0;
  for (auto* table : {s.itemDiary.data(), s.monsterDiary.data()}) {
    for (int i = 0; i < CSession::kDiarySlots; ++i) table[i] = st.diary[at++];
  }
  for (int32_t& v : s.spareTable1) v = st.diary[at++];
  for (int32_t& v : s.spareTable2) v = st.diary[at++];
  for (int32_t& v : s.scrapDiary) v = st.diary[at++];
  if (st.version >= 1) {
    for (int id = 0; id < CSession::kPlayerCount; ++id) {
      s.players[id].tacticsId = st.tactics[id][0];
      s.players[id].customTactic = st.tactics[id][1];
    }
  }
  if (st.version >= 2) {
    CRC::s_fogOn = st.fog[0];
    FogSettings& fog = CRC::s_fogSettings;
    fog.mode = st.fog[1];
    fog.color = static_cast<uint32_t>(st.fog[2]);
    fog.enabled = st.fog[3];
    // The fog floats were stored as bit patterns and come back unchanged.
    const auto asFloat = [](int32_t bits) {
      float f = 0;
      std::memcpy(&f, &bits, 4);
      return f;
    };
    fog.density = asFloat(st.fog[4]);
    fog.start = asFloat(st.fog[5]);
    fog.end = asFloat(st.fog[6]);
    g_cdAudio.m_disc = st.cdDisc;
    g_cdAudio.m_track = st.cdTrack;
  }
  ApplyOptions(s, st.options);
  // Reads the options after ApplyOptions, so a rejected frame skip uses the kept value.
  SetFrameSkip(static_cast<uint32_t>(s.options[kOptionFrameSkip]));
  // Cleared first, so no variable from the previous session survives.
  s.scriptVariables.Clear();
  for (const auto& [name, value] : st.variables) s.scriptVariables.Set(name, value);
  if (st.version >= 3) {
    for (int id = 0; id < CSession::kPlayerCount; ++id) s.players[id].magicFlags = st.magicFlags[id];
  }
  if (st.version >= 4) {
    std::copy(st.heldItems.begin(), st.heldItems.end(), s.heldItems.begin());
    s.heldGold = st.heldGold;
  }
  if (st.version >= 5) {
    for (int id = 0; id < CSession::kPlayerCount; ++id) s.players[id].statBonus = st.statBonus[id];
  }
}

// The font, the keys, the members and their conditions follow the new record.
void Settle(CSession& s) {
  // The clock's seconds wrap: so does the start of any play time.
  s.startClock = static_cast<int32_t>(static_cast<uint32_t>(GetClockSeconds()) - static_cast<uint32_t>(s.playTime));
  const std::string font = HangulFontName(s.options[kOptionFont]);
  if (!LoadHangulFont(font.c_str())) DebugLogf("load: cannot load the font %s", font.c_str());
  s.ApplyKeyLayout();
  // The image holds no level stats and no capacity: both follow from the
  // level, as they did when the game was saved (a capacity only with a
  // level, as a new game gives it).
  for (PlayerData& p : s.players) {
    // Runs after ApplyStaging has set statBonus, so a version 5 bonus counts in the level stats.
    p.UpdateLevelStats();
    // A record at level 0 keeps its capacity, as a new game leaves it.
    if (p.lvl >= 1) p.UpdateCapacity();
  }
  for (int n = 0; n < s.partyCount; ++n) s.RefreshMember(n);
  for (int n = 0; n < s.partyCount; ++n) {
    PlayerData& p = s.players[static_cast<size_t>(s.partyIds[static_cast<size_t>(n)])];
    const int32_t bits = p.stateid;
    // Each of the eight bits is set or cleared: a stateid of 5 sets conditions 1 and 4 and clears
    // the other six.
    for (uint32_t bit = 0; bit < 8; ++bit) s.SetCondition(p, 1u << bit, (bits >> bit & 1) != 0);
  }
}

}  // namespace

bool Summarize(const CSession& session, const std::vector<uint8_t>& content, Summary* summary) {
  // On the heap, keeping the large staging arrays off the stack.
  auto staging = std::make_unique<Staging>();
  if (!Parse(session, content, *staging)) return false;
  const Staging& st = *staging;
  *summary = Summary{};
  summary->placeName = st.placeName;
  summary->gold = st.gold;
  summary->playTime = st.playTime;
  summary->partyCount = st.partyCount;
  for (int i = 0; i < st.partyCount; ++i) {
    const auto id = static_cast<size_t>(st.partyIds[static_cast<size_t>(i)]);
    summary->partyIds[static_cast<size_t>(i)] = st.partyIds[static_cast<size_t>(i)];
    // Summary index 1 is the level, clamped to 1..99 as a load would make it.
    summary->levels[static_cast<size_t>(i)] = LoadedLevel(st.summaries[id][1]);
  }
  summary->variableCount = static_cast<int32_t>(st.variables.size());
  return true;
}

// Parse, then ApplyStaging, then Settle; a refused content returns false with the session
// unchanged.
bool Apply(CSession& session, const std::vector<uint8_t>& content) {
  auto staging = std::make_unique<Staging>();
  if (!Parse(session, content, *staging)) return false;
  ApplyStaging(session, *staging);
  Settle(session);
  return true;
}

}  // namespace savefile
