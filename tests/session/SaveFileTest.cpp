/*
 * Checks the save-file byte format by filling the session with values derived from a seed, turning
 * it into bytes with savefile::Build, writing those bytes to disk and loading them back. A second
 * seed written over the session before a load acts as sentinels, so comparing Build output before
 * and after the load shows which fields came back and which were left untouched. The tests cover
 * the version-5 offsets, older versions as shorter contents, refused contents, values that are
 * clamped or kept on load, play-time wrap and the font reload. SampleSaveTest does the same with
 * the sample game's own scripts, converted to CP949.
 */
#include "session/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/AppShell.h"
#include "engine/CdAudio.h"
#include "engine/FileStream.h"
#include "engine/ResMgr.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "render/Font.h"
#include "render/RC.h"
#include "session/ClockSeconds.h"
#include "session/SaveStream.h"
#include "tests/session/SessionFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a little-endian int32 at the given offset. The top byte is widened to uint32 before the
// shift, so a byte of 0x80 or more does not overflow an int. For example, bytes E8 03 00 00 give
// 1000.
int32_t I32At(const Bytes& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// Helpers that fill the session, save it through the session and write hand-built contents; every
// test uses the same shared session and the same temporary folder.
class SaveFileTest : public SessionTest {
 protected:
  // Every saved field from a seed; the party members are then recalculated,
  // as a load does.
  void Pattern(int seed, int variables) {
    session.placeName = "place" + std::to_string(seed);
    session.gold = 1000 + seed;
    session.playTime = 500 + seed;
    session.posX = 1.25f * seed;
    session.posZ = -3.5f * seed;
    session.facing = 90 + seed;
    for (int id = 0; id < CSession::kPlayerCount; ++id) {
      PlayerData& p = session.players[static_cast<size_t>(id)];
      // v differs for each member and seed, so two seeds differ in every field. For seed 1 and
      // member 4, v is 104 and lvl is 1 + 104 % 99 = 6.
      const int v = seed * 100 + id;
      p.exp = v;
      p.lvl = 1 + (v % 99);
      p.hp = p.maxhp = 50 + v;
      p.shp = p.maxshp = 10 + v;
      p.mp1 = 1 + v, p.maxmp1 = 2 + v, p.mp2 = 3 + v, p.maxmp2 = 4 + v, p.mp3 = 5 + v, p.maxmp3 = 6 + v;
      p.cp = 7 + v;
      // Party members get state 0. Anyone else gets the low seven bits of v, so v = 105 gives 105.
      p.stateid = session.GetPartyId(id) >= 0 ? 0 : (v & 0x7F);
      p.strength = 11 + v, p.vitality = 12 + v, p.intelligence = 13 + v, p.agility = 14 + v, p.luck = 15 + v;
      p.weapon = kSword, p.armor = kEmptyArmor, p.shield = kBuckler, p.helmet = kEmptyHelmet;
      p.shoes = kEmptyShoes, p.acc1 = kEmptyAcc1, p.acc2 = kRing, p.acc3 = kRing2;
      p.tacticsId = (v % 6);
      p.customTactic = v * 7;
      for (int k = 0; k < kMaxMagicFlags; ++k) p.magicFlags[static_cast<size_t>(k)] = (k + v) % 3;
      for (int k = 0; k < 5; ++k) p.statBonus[static_cast<size_t>(k)] = k + v;
    }
    session.innCount = 3;
    session.innIds = {};
    // The second inn id alternates between 7 and 6 with the seed's parity, so seeds 3 and 8
    // disagree here too.
    session.innIds[0] = 5, session.innIds[1] = 6 + seed % 2, session.innIds[2] = 9;
    // Those who wait at the inn are characters; the other records stay empty.
    for (int id : {5, 6, 7, 9}) session.players[static_cast<size_t>(id)].engname = "guest" + std::to_string(id);
    for (int i = 0; i < CSession::kItemSlots; ++i) {
      session.inventory[static_cast<size_t>(i)] = 0;
      // Box slots past the fixture's item table stay 0, which the layout test reads back as 0.
      session.itemBox[static_cast<size_t>(i)] = i < kFixtureItems ? (i + seed) % 9 : 0;
      session.heldItems[static_cast<size_t>(i)] = (i + seed) % 200;
    }
    for (int i = 7; i < kFixtureItems; ++i) session.inventory[static_cast<size_t>(i)] = (i * seed) % 20;
    for (int i = 0; i < CSession::kDiarySlots; ++i) {
      session.itemDiary[static_cast<size_t>(i)] = (i + seed) % 4;
      session.monsterDiary[static_cast<size_t>(i)] = (i + seed) % 3;
      session.scrapDiary[static_cast<size_t>(i)] = (i + seed) % 2;
    }
    for (int i = 0; i < 256; ++i) session.spareTable1[static_cast<size_t>(i)] = (i + seed) % 255, session.spareTable2[static_cast<size_t>(i)] = seed % 7;
    session.options = {seed, 2, 1 + seed % 4, 3, 4, 5, seed % 3, 1 + seed % 6};
    session.scriptVariables.Clear();
    for (int i = 0; i < variables; ++i) session.scriptVariables.Set("var" + std::to_string(i), seed * 10 - i);
    // The fog settings and the CD disc and track are globals outside the session, yet they go into
    // the file. With seed 3 the track is 5 and the density 0.3, as the round-trip test expects.
    CRC::s_fogOn = seed % 2;
    CRC::s_fogSettings = FogSettings{seed, 0xFF000000u + static_cast<uint32_t>(seed), seed % 2, 0.1f * seed, 2.5f, 100.0f + seed};
    g_cdAudio.m_disc = 1 + seed % 5;
    g_cdAudio.m_track = 2 + seed;
    session.heldGold = 77 + seed;
    for (PlayerData& p : session.players) p.UpdateLevelStats();
    for (int n = 0; n < session.partyCount; ++n) session.RefreshMember(n);
  }

  std::string SaveTo(const std::string& name) {
    const std::string path = (m_dir / name).string();
    // Records a failure but still returns the path, so a later Load reports the missing or bad
    // file.
    EXPECT_TRUE(session.Save(path));
    return path;
  }

  // A content through the real writer.
  std::string WriteStream(const std::string& name, const Bytes& content) {
    const std::string path = (m_dir / name).string();
    CSaveWriter writer;
    // Hand-built or damaged contents go into the same container the writer makes, so Load reaches
    // its own checks on those bytes.
    writer.Open(path);
    writer.Write(content.data(), static_cast<int32_t>(content.size()));
    EXPECT_TRUE(writer.Close());
    return path;
  }
};

TEST_F(SaveFileTest, LayoutOfVersionFive) {
  for (int variables : {0, 3}) {
    SCOPED_TRACE(variables);
    Pattern(1, variables);
    const Bytes c = savefile::Build(session);
    // The version-5 content is 37715 bytes plus 42 for each script variable, so three variables
    // give 37841.
    ASSERT_EQ(c.size(), 37715u + 42u * static_cast<size_t>(variables));
    EXPECT_EQ(std::memcmp(c.data(), "Save\x05", 5), 0);
    EXPECT_EQ(I32At(c, 45), session.gold);
    EXPECT_EQ(c[3527], 3);  // partyCount
    // A 16-bit little-endian variable count sits just before the variable records.
    EXPECT_EQ(c[9177] | c[9178] << 8, variables);
    // An item beyond the table is saved as 0; the last block is the stat bonuses.
    EXPECT_EQ(c[3561 + kFixtureItems], 0);
    // Seed 1 makes member 31's v 131, so the last int is its fifth stat bonus, 135.
    EXPECT_EQ(I32At(c, c.size() - 4), session.players[31].statBonus[4]);
    // The held block's second half is zeros.
    const size_t heldEnd = c.size() - 640;
    for (size_t i = heldEnd - 1000; i < heldEnd; ++i) ASSERT_EQ(c[i], 0);
  }
}

TEST_F(SaveFileTest, WholeSessionComesBackOverSentinels) {
  for (int variables : {0, 3}) {
    SCOPED_TRACE(variables);
    Pattern(3, variables);
    const Bytes saved = savefile::Build(session);
    const std::string path = SaveTo("a.sav");
    // Seed 8 with five variables overwrites every saved field. The battle variables, hooks and
    // enemy below are not saved, and the load must leave them as they are.
    Pattern(8, 5);  // sentinels everywhere
    session.battleVariables.Set("b", 4);
    session.hooks.Set("h", 1);
    session.enemies[2].hp = 321;
    ASSERT_TRUE(session.Load(path));
    EXPECT_EQ(savefile::Build(session), saved);
    EXPECT_EQ(session.placeName, "place3");
    // Member 20 with seed 3 has v = 320, so its luck is 15 + 320.
    EXPECT_EQ(session.players[20].luck, 15 + 320);
    EXPECT_EQ(g_cdAudio.m_track, 5);
    EXPECT_FLOAT_EQ(CRC::s_fogSettings.density, 0.3f);
    EXPECT_EQ(session.battleVariables.Get("b"), 4);
    EXPECT_EQ(session.hooks.Get("h"), 1);
    EXPECT_EQ(session.enemies[2].hp, 321);
    // Save, load, save: the same file.
    EXPECT_EQ(testsupport::ReadFile(SaveTo("b.sav")), testsupport::ReadFile(path));
  }
}

// The saved Hangul font comes from the program's font folder whichever
// resource folder the last load left current, as it does at start-up.
TEST_F(SaveFileTest, ALoadAppliesTheSavedFontFromAnyCurrentFolder) {
  // Keeps a copy of the global glyph table, which this test overwrites and restores at its end.
  const std::vector<uint8_t> glyphs(&HangulGlyphs[0][0], &HangulGlyphs[0][0] + kHangulFontBytes);
  const std::string root = g_resRoot;
  g_resRoot = "\\";  // as the window's creation leaves it
  // A font file filled with 0x5A makes glyphs read from disk recognisable.
  Write("data/font/slvfont3.dat", std::string(kHangulFontBytes, '\x5A'));
  session.options[CSession::kOptionFont] = 3;
  const std::string path = SaveTo("font.sav");
  session.options[CSession::kOptionFont] = 1;
  // Zeroing the first and last bytes shows that the whole table was read again, not just a part.
  HangulGlyphs[0][0] = 0;
  HangulGlyphs[kHangulGlyphCount - 1][kWideGlyphBytes - 1] = 0;
  SetResDirectory("\\texture\\");  // a texture was loaded last
  EXPECT_TRUE(session.Load(path));
  EXPECT_EQ(session.options[CSession::kOptionFont], 3);
  EXPECT_EQ(HangulGlyphs[0][0], 0x5A);
  EXPECT_EQ(HangulGlyphs[kHangulGlyphCount - 1][kWideGlyphBytes - 1], 0x5A);
  std::copy(glyphs.begin(), glyphs.end(), &HangulGlyphs[0][0]);
  g_resRoot = root;
}

TEST_F(SaveFileTest, OlderVersionsKeepWhatTheyLack) {
  Pattern(2, 1);
  const Bytes v5 = savefile::Build(session);
  // One variable of 42 bytes follows the count, so the variables end at 9221. Each later entry is
  // where a version-n content stops.
  const size_t varEnd = 9179 + 42;
  const size_t blockEnds[] = {varEnd, varEnd + 256, varEnd + 292, varEnd + 25892, varEnd + 27896};
  for (int version = 0; version <= 4; ++version) {
    SCOPED_TRACE(version);
    Bytes c;
    if (version == 0) {
      // Version 0 has no five-byte "Save" and version prefix, so its content starts at the fields.
      c.assign(v5.begin() + 5, v5.begin() + static_cast<long>(varEnd));
    } else {
      c.assign(v5.begin(), v5.begin() + static_cast<long>(blockEnds[version]));
      c[4] = static_cast<uint8_t>(version);
    }
    // Each content is the version's fixed part, the two-byte count and one variable. For version 0
    // that is 9172 + 44.
    ASSERT_EQ(static_cast<int32_t>(c.size()), savefile::kFixedPart[version] + 2 + 42);
    const std::string path = WriteStream("v.sav", c);
    // Seed 5 stands in for everything a shorter version lacks. Member 4 keeps v = 504 instead of
    // 204, the track stays 7 instead of 4, and the held gold stays 82 instead of 79.
    Pattern(5, 0);
    ASSERT_TRUE(session.Load(path));
    EXPECT_EQ(session.gold, 1002);
    EXPECT_EQ(session.scriptVariables.Get("var0"), 20);
    EXPECT_EQ(session.players[4].tacticsId, version >= 1 ? 204 % 6 : 504 % 6);
    EXPECT_EQ(g_cdAudio.m_track, version >= 2 ? 4 : 7);
    EXPECT_EQ(session.players[1].magicFlags[0], version >= 3 ? 201 % 3 : 501 % 3);
    EXPECT_EQ(session.heldGold, version >= 4 ? 79 : 82);
    // No older version reaches the stat-bonus block, so the bonus always keeps seed 5's 501.
    EXPECT_EQ(session.players[0].statBonus[1], 501);
  }
}

TEST_F(SaveFileTest, RefusedContentsLeaveTheSessionUnchanged) {
  Pattern(2, 1);
  const Bytes good = savefile::Build(session);
  // Copies the good content with one byte changed.
  const auto with = [&](size_t at, uint8_t value) {
    Bytes c = good;
    c[at] = value;
    return c;
  };
  // A version-0 content (no prefix) whose first bytes happen to read "Save"
  // and version 0: its fields would run 5 bytes past the end.
  Bytes lookalike(9172 + 2, 0);
  std::memcpy(lookalike.data(), "Save", 4);
  const auto withFloat = [&](size_t at, float value) {
    Bytes c = good;
    std::memcpy(c.data() + at, &value, 4);
    return c;
  };
  Bytes repeated = good;
  // Makes the second party id repeat the first.
  repeated[3521 + 1] = repeated[3521];
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"one byte short", Bytes(good.begin(), good.end() - 1)},
      {"version 6", with(4, 6)},
      {"variables not 2 + 42n", with(9177, 2)},
      {"party id 32", with(3521, 32)},
      {"party id twice", repeated},
      {"party of 0", with(3527, 0)},
      {"party of 7", with(3527, 7)},
      {"inn of 33", with(3560, 33)},
      {"inn id 40", with(3528, 40)},
      // Records no character fills: a nameless member, or one who would
      // join the party as such from the inn.
      {"party names an empty record", with(3521 + 1, 20)},
      {"inn names an empty record", with(3528 + 1, 4)},
      {"version 0 too short", Bytes(good.begin() + 5, good.begin() + 9172 + 1)},
      {"version 0 that reads as prefixed", lookalike},
      // The party would stand nowhere: the field shows only sky.
      {"x not a number", withFloat(53, std::numeric_limits<float>::quiet_NaN())},
      {"z infinite", withFloat(57, -std::numeric_limits<float>::infinity())},
  };
  // The session is reseeded after the cases are built. A load that applied part of a refused
  // content before failing would then show in Build's output.
  Pattern(6, 2);
  const Bytes before = savefile::Build(session);
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    testsupport::DebugLogCapture log;
    EXPECT_FALSE(session.Load(WriteStream("bad.sav", content)));
    EXPECT_TRUE(log.Contains("세이브 파일 이상!"));
    // A refused load must leave every saved field as it was.
    EXPECT_EQ(savefile::Build(session), before);
  }
  EXPECT_FALSE(session.Load((m_dir / "missing.sav").string()));
}

TEST_F(SaveFileTest, FormatLimitsAreLoggedNeverWrapped) {
  Pattern(1, 0);
  // 70000 does not fit an int16 and comes back as 70000 - 65536 = 4464. The 50-byte name is cut to
  // 40 bytes, and 300 in a byte field is stored as 255.
  session.scriptVariables.Set("big", 70000);
  session.scriptVariables.Set(std::string(50, 'n'), 1);
  session.itemBox[7] = 300;
  testsupport::DebugLogCapture log;
  const std::string path = SaveTo("limits.sav");
  EXPECT_TRUE(log.Contains("does not fit a byte"));
  EXPECT_TRUE(log.Contains("kept as int16"));
  EXPECT_TRUE(log.Contains("cut to 40 bytes"));
  ASSERT_TRUE(session.Load(path));
  EXPECT_EQ(session.scriptVariables.Get("big"), 4464);
  EXPECT_EQ(session.scriptVariables.Get(std::string(40, 'n')), 1);
  EXPECT_EQ(session.itemBox[7], 255);

  // This adds kMaxVariables + 1 more variables, past the limit. Build then returns nothing, and
  // Save fails without creating a file.
  for (int i = 0; i <= savefile::kMaxVariables; ++i) session.scriptVariables.Set("v" + std::to_string(i), i);
  EXPECT_TRUE(savefile::Build(session).empty());
  EXPECT_FALSE(session.Save((m_dir / "many.sav").string()));
  EXPECT_FALSE(std::filesystem::exists(m_dir / "many.sav"));
}

// The count goes on from the saved time and wraps as the clock does, at the
// ends of its range too.
TEST_F(SaveFileTest, PlayTimesAtTheEndsOfTheirRangeLoadAndRunOn) {
  // The fake clock starts at 5000, and advancing it by 2000 moves the counted seconds on by 2.
  platform::FakeClock clock(5000);
  platform::ScopedClockSource guard(&clock);
  for (const int32_t played : {INT32_MIN, INT32_MAX, 0}) {
    Pattern(1, 0);
    session.playTime = played;
    ASSERT_TRUE(session.Load(SaveTo("time.sav")));
    EXPECT_EQ(ClockSecondsSince(session.startClock), played);
    clock.Advance(2000);
    // The sum wraps through uint32, so INT32_MAX plus 2 seconds reads as INT32_MIN + 1.
    EXPECT_EQ(ClockSecondsSince(session.startClock), static_cast<int32_t>(static_cast<uint32_t>(played) + 2u));
  }
}

TEST_F(SaveFileTest, OutOfRangeValuesAreKeptOrMended) {
  Pattern(1, 0);
  // The session's options are set to in-range values first, so the checks below show the load
  // keeping them.
  session.options[2] = 3, session.options[7] = 2, session.options[6] = 1;
  Bytes c = savefile::Build(session);
  const auto put = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) c[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  // Member records start at byte 65 and are 108 bytes, or 27 ints, each, so member 9 starts at
  // 1037. Its level is the second int, its weapon the twentieth and acc3 the twenty-seventh.
  const size_t player9 = 65 + 9 * 108;
  put(player9 + 4, 500);            // lvl
  put(player9 + 19 * 4, 999);       // weapon beyond the table
  put(player9 + 26 * 4, -3);        // acc3
  // The eight option ints start at 9145 and end at 9177, where the variable count begins.
  put(9145 + 2 * 4, 34);            // font past the spin
  put(9145 + 7 * 4, 0);             // key layout
  put(9145 + 6 * 4, -1);            // frame skip
  const std::string path = WriteStream("mend.sav", c);
  testsupport::DebugLogCapture log;
  ASSERT_TRUE(session.Load(path));
  // Out-of-range member fields are mended and logged: level 500 becomes 99, and unknown equipment
  // becomes the empty item for its slot. The out-of-range options instead leave the session's
  // values in place.
  EXPECT_TRUE(log.Contains("load: guest9 level 500 clamped"));
  EXPECT_EQ(session.players[9].lvl, 99);
  EXPECT_EQ(session.players[9].weapon, kEmptyWeapon);
  EXPECT_EQ(session.players[9].acc3, kEmptyAcc23);
  EXPECT_EQ(session.options[2], 3);
  EXPECT_EQ(session.options[7], 2);
  EXPECT_EQ(session.options[6], 1);
}

// The sample game's own tables: characters at ids 0, 1, 3, 5 and 8, every
// other record empty.
class SampleSaveTest : public GameFolderTest {
 protected:
  void SetUp() override {
    // Each sample data file is converted from UTF-8 to CP949 before it is written under data/. The
    // start script is also kept for the cases below.
    for (const char* name : {"diary/item.txt", "diary/magic.txt", "diary/skill.txt", "_LvlFactorData.scr",
                             "_LvlCalcData.scr", "_playerData.scr", "sysex.scr", "_playerSkillMagic.scr",
                             "_tactics.scr", "_splashweapon.scr"}) {
      std::string text;
      ASSERT_TRUE(platform::Utf8ToCp949(testsupport::ReadFile(testsupport::SourceDir() / "data/game" / name), &text))
          << name;
      Write(std::string("data/") + name, text);
      if (std::string(name) == "sysex.scr") m_start = text;
    }
    // Dropping cached resources makes the managers read the files just written.
    CResMgr::GetInstance().UnloadResources();
    ASSERT_TRUE(CMagicMgr::GetInstance().Load("diary/magic.txt"));
    ASSERT_TRUE(CSkillMgr::GetInstance().Load("diary/skill.txt"));
    ASSERT_TRUE(CItemMgr::GetInstance().Load("diary/item.txt"));
  }

  CSession& session = CSession::GetInstance();
  std::string m_start;  // the sample's own new-game start
};

// Every party and inn list the game itself makes loads back as it was saved,
// into a fresh game: the empty records too, with no level mended.
TEST_F(SampleSaveTest, TheGamesOwnSavesLoadAsSaved) {
  const auto join = [&](std::initializer_list<const char*> names) {
    // JoinPlayer must return 1 for each name, otherwise the case is set up wrongly.
    for (const char* name : names) ASSERT_EQ(session.JoinPlayer(session.GetPlayerId(name)), 1) << name;
  };
  const auto wait = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) session.WaitPlayer(session.GetPlayerId(name));
  };
  const struct {
    const char* name;
    std::string start;  // what a new game starts with
    std::function<void()> play;
    int inn;  // members then waiting at the inn
  } cases[] = {
      {"new game", m_start, [] {}, 0},
      {"every character", m_start, [&] { join({"ai", "celine", "kreutzer"}); }, 0},
      {"three at the inn", m_start,
       [&] {
         join({"ai", "celine", "kreutzer"});
         wait({"ai", "maria", "kreutzer"});
       },
       3},
      // The start-up's inn list keeps maria when the starting party leaves her out.
      {"maria left at the inn", "setparty sizz\n", [] {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("data/sysex.scr", c.start);
    CResMgr::GetInstance().UnloadResources();  // the start just written, not a cached one
    session.Init();
    c.play();
    ASSERT_EQ(session.innCount, c.inn);
    const Bytes saved = savefile::Build(session);
    std::vector<int32_t> capacities;
    // Capacities are noted before saving, because a load must give back the same capacities, not
    // recomputed ones.
    for (const PlayerData& p : session.players) capacities.push_back(p.capacity);
    const std::string path = (m_dir / "own.sav").string();
    ASSERT_TRUE(session.Save(path));

    // A fresh game, so the load starts from new-game state rather than from the state it saved.
    session.Init();
    testsupport::DebugLogCapture log;
    ASSERT_TRUE(session.Load(path));
    EXPECT_EQ(savefile::Build(session), saved);
    // The game's own values are all in range, so nothing is logged as clamped.
    EXPECT_FALSE(log.Contains("clamped"));
    for (int id = 0; id < CSession::kPlayerCount; ++id) {
      EXPECT_EQ(session.players[static_cast<size_t>(id)].capacity, capacities[static_cast<size_t>(id)]) << id;
    }
  }
}

}  // namespace
