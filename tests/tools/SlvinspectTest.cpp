// slvinspect, run as a program: every kind once on the sample game's pack
// (or, for kinds the sample has no file of yet, on a small pack of our
// writers' files), and once on a file its loader refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaveFixture.h"
#include "tools/lib/MacroWriter.h"
#include "tools/lib/PackWriter.h"
#include "tools/lib/RsmWriter.h"
#include "tools/lib/RsxWriter.h"
#include "tools/lib/TextureImages.h"

namespace {

using testsupport::RunProgram;
using testsupport::TempDir;

// The program's path is put in front of the caller's arguments, so each test passes only the kind
// and its operands.
testsupport::ProgramResult Slvinspect(std::vector<std::string> args) {
  args.insert(args.begin(), (testsupport::BinaryDir() / "tools" / "slvinspect").string());
  return RunProgram(args, {}, 60000);
}

// A "pack:entry" argument built from this path points slvinspect at one entry inside the sample
// pack.
std::string SamplePack() { return (testsupport::BinaryDir() / "game" / "data.pak").string(); }

// slvinspect prints UTF-8 while the Korean literals here are taken as code page 949, so every
// expected Korean fragment goes through this.
std::string Utf8(const std::string& cp949) { return platform::Cp949ToUtf8(cp949); }

// A model with one textured triangle, its texture beside it in the pack.
std::string MillModel() {
  slvtools::RsmWriter writer;
  // The 30 is what the rsm case expects back as animLen.
  writer.SetHeader(30, 1);
  // The returned index is what node.textures refers to. The name matches the wall.bmp entry that
  // WriteExtraPack stores beside the model, and the rsm case's expected texture list.
  const int32_t wall = writer.AddTexture("wall.bmp");
  writer.SetMainNode("mill");
  slvtools::RsmNode node;
  node.name = "mill";
  node.textures = {wall};
  node.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  node.texVertices = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
  ModelFace face;
  // Corners 1 and 2 of the single face point at the second and third vertex and texture vertex.
  face.vertex[1] = face.texVertex[1] = 1;
  face.vertex[2] = face.texVertex[2] = 2;
  node.faces = {face};
  // Two rotation keys, at 0 and at 30, the model's animation length.
  node.rotKeys = {{0, Quat{}}, {30, Quat{0, 1, 0, 0}}};
  writer.AddNode(node);
  writer.AddBox({{1, 2, 3}, {0, -2, 0}, {0, 90, 0}, 1});
  // The built bytes go into the extra pack compressed.
  return writer.Build();
}

// A flag of one triangle over two frames.
std::string FlagModel() {
  slvtools::RsxWriter writer;
  // The rsx case expects 2 back as numFrames and 7 as headerValue.
  writer.SetHeader(1, 2, 7);
  writer.SetMainNode("cloth");
  slvtools::RsxNode node;
  node.name = "cloth";
  // Two frames of the same three vertices, the second raised by 1 in z. The expected "[2, 0, 1]"
  // is the second frame's second vertex.
  node.frames = {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}};
  // One set of texture vertices while the positions come per frame.
  node.texVertices = {{{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}}};
  ModelFace face;
  face.vertex[1] = face.texVertex[1] = 1;
  face.vertex[2] = face.texVertex[2] = 2;
  node.faces = {face};
  writer.AddNode(node);
  return writer.Build();
}

// The kinds the sample game has no file of yet.
void WriteExtraPack(const TempDir& dir) {
  // Entries mix stored and compressed so both kinds of pack entry are read.
  slvtools::PackWriter pack;
  // The wav case expects 1 channel, 22050 and 100 frames back from this file.
  pack.AddStored("data/wav/chime.wav",
                 testsupport::PcmWaveFile(testsupport::ConstantSamples(100, 1, 1000), 1, 22050));
  pack.AddCompressed("data/model/mill.rma", "#rsxname mill.rsx\n#action 2 0 10 5\n#shadowzoom 0.5\n");
  // The rsa case expects this track's second key (10, 2, "stop") and "walk" printed.
  slvtools::RsaTrack track{"hero", 3, 4, "walk", {{20, 1, "go", {}}, {10, 2, "stop", {}}}};
  // The 90 comes back as headerValue.
  pack.AddStored("data/intro.rsa", slvtools::BuildRsa(1, 1, 90, {track}));
  pack.AddCompressed("data/model/mill.rsm", MillModel());
  pack.AddStored("data/model/flag.rsx", FlagModel());
  pack.AddStored("data/texture/wall.bmp", slvtools::WriteBmp24(slvtools::RgbaImage(8, 8, slvtools::Rgba{1, 2, 3})));
  // An ASSERT in a void helper returns only from the helper; the calling test goes on, and a
  // missing pack then shows as slvinspect's failure.
  ASSERT_TRUE(pack.WriteFile((dir / "extra.pak").string()));
}

struct KindCase {
  // Passed as slvinspect's first argument, used in the bad file's name and the refusal text, and
  // used as the test's name suffix.
  const char* kind;
  // Besides these prefixes, FileArgument also resolves "launcher:NAME", "save:" and "journal:". An
  // empty file means the whole sample pack or, for avi, the sample movie.
  std::string file;  // "sample:NAME" and "extra:NAME" are entries of the two packs
  std::vector<std::string> options;
  // Each fragment is searched with find, so where it appears does not matter, but whitespace and
  // indentation do, since several fragments span newlines.
  std::vector<std::string> expected;  // fragments of the JSON
  std::string badBytes;               // a file the loader refuses; none: a missing file
  // An empty text is found in any output, so for tga and worldmap only the generic refusal line is
  // checked.
  std::string badText;                // the loader's text about it
};

// A function-local static, so the table is built once, on first use, and ValuesIn reads a vector
// that lives for the whole run.
const std::vector<KindCase>& Cases() {
  static const std::vector<KindCase> cases = {
      {"pak", "", {}, {"\"name\": \"data/village.rsw\"", "\"kind\": 1,"}, "too short", "Pack "},
      {"spr", "sample:data/sprite/shadow.spr", {}, {"\"width\": 20,\n      \"height\": 8,"}, "SP\x01", "Spr ::"},
      {"act", "sample:data/sprite/shadow.act", {}, {"\"color\": [255, 255, 255, 60]"}, "AC", "Act ::"},
      {"bmp", "sample:data/texture/dirt.bmp", {}, {"\"width\": 32,", "\"format\": \"ARGB1555\"", "\"hasTransparency\": 0"},
       "BM\x10", "BMP header"},
      {"tga", "sample:data/texture/logo01.tga", {}, {"\"width\": 256,", "\"format\": \"ARGB4444\""}, "\x01\x02", ""},
      {"wav", "extra:data/wav/chime.wav", {}, {"\"channels\": 1,", "\"samplesPerSec\": 22050,", "\"frames\": 100"},
       std::string("RIFF\x04\x00\x00\x00WAVE", 12), "Wave :: no fmt chunk"},
      {"scr", "sample:data/village.scr", {"--tokens"}, {"\"Frame::Init\"", "[\"move\", \"-38\", \"96\"]"}, "",
       Utf8("파일 읽기 실패")},
      {"ini", "sample:data/logo.ini", {}, {"\"cache\": [\"halvex.bmp\", \"korvane.bmp\", \"notice.bmp\", \"tavrine.bmp\"]"},
       "", "File Open Error"},
      {"gnd", "sample:data/sample.gnd", {},
       {"\"width\": 12,", "\"height\": 10,", "\"textureNames\": [\"grass.bmp\", \"dirt.bmp\", \"sand.bmp\", \"rock.bmp\"]",
        "\"texture\": \"rock.bmp\""},
       std::string("\x01\x00\x00\x00\x05\x00\x00\x00\x05\x00\x00\x00", 12), "C3dGround::Load"},
      {"gat", "sample:data/sample.gat", {}, {"\"majorVersion\": 1,", "\"width\": 24,", "\"height\": 20,"}, "QZAX",
       "GAT"},
      {"rsw", "sample:data/village.rsw", {},
       {"\"groundName\": \"village.gnd\"", "\"bounds\": [-310, 310, -310, 310]", "\"name\": \"elder\"",
        "\"position\": [20, 0, 60]"},
       "GRSW", "rsw"},
      {"rma", "extra:data/model/mill.rma", {},
       {"\"modelNames\": [\"mill.rsx\"]", "\"startFrame\": -1", "\"eventFrames\": [5]", "\"shadowZoom\": 0.5"}, "",
       "CRmaRes"},
      {"rsa", "extra:data/intro.rsa", {},
       {"\"headerValue\": 90,", "\"name2\": \"walk\"", "\"key\": 10,\n          \"value\": 2,\n          \"text\": \"stop\""},
       "QZSC\x02\x00", "CMacroRes"},
      {"rsm", "extra:data/model/mill.rsm", {},
       {"\"animLen\": 30,", "\"textures\": [\"wall.bmp\"]", "\"vertices\": [\n", "\"flag\": 1"}, "GRSM\x01\x04", "rsm"},
      {"rsx", "extra:data/model/flag.rsx", {}, {"\"numFrames\": 2,", "\"headerValue\": 7,", "[2, 0, 1]"}, "GRSX", "rsx"},
      {"avi", "", {}, {"\"width\": 320,", "\"height\": 240,", "\"frameCount\": 60,", "\"hasAudio\": true"},
       "RIFF....AVI LIST", "video reader"},
      {"item", "sample:data/diary/item.txt", {},
       {"\"name\": \"" + Utf8("빈갑옷") + "\"", "\"icon\": \"null2.ico\""}, "", "Cannot read the table"},
      {"magic", "sample:data/diary/magic.txt", {}, {"\"secondName\": \"Fire Ball\"", "\"key\": \"F\""}, "",
       "Cannot read the table"},
      {"skill", "sample:data/diary/skill.txt", {}, {"\"secondName\": \"Heavy Blow\""}, "", "Cannot read the table"},
      {"monster", "sample:data/diary/monster.txt", {}, {"\"sprName\": \"slime.spr\""}, "", "Cannot read the table"},
      {"scrap", "sample:data/diary/scraps.txt", {}, {"\"title\": \"" + Utf8("초원의 전설") + "\""}, "",
       "Cannot read the table"},
      {"worldmap", "sample:data/worldmap.txt", {},
       {"\"name\": \"sample_meadow\"", "\"hoverPicture\": \"worldmap\\\\hover_village.tga\""}, "", ""},
      // The menu pack appended to the sample's launcher; which conditions
      // hold depends on the machine, the unconditional items do not.
      {"launcher", "launcher:launcher.ini", {},
       {"\"class\": [\"wallpaper\", \"images/hide.bmp\"]", "\"picture\": \"images/hide.bmp\",\n      \"loaded\": true",
        "\"left\": 63,\n      \"top\": 191,\n      \"right\": 227,\n      \"bottom\": 208,\n      \"action\": "
        "\"exec::%DISK0\\\\indeo\\\\iv5setup\"",
        "\"action\": \"exit\"", "\"width\": 600,\n    \"height\": 425,\n    \"normal\": true"},
       "", "launcher.ini not found"},
      {"save", "save:", {}, {"\"rawLength\": 37715,", "\"version\": 5,", "\"placeName\": \"inn\"", "\"partyIds\": [0]",
        "\"engname\": \"sizz\""},
       std::string("\xFF\xFF\xFF\xFF", 4), "impossible raw length"},
      {"placenames", "sample:data/Name.txt", {}, {"\"key\": \"meadow\",\n      \"text\": \"" + Utf8("남쪽 초원 ") + "\""},
       "", Utf8("name.txt file 열기")},
      {"journal", "journal:", {},
       {"\"digests\": true", "\"target\": \"slvexe\",\n      \"staged\": \"slvexe.update-new\"",
        "\"existed\": true,\n      \"size\": 1234", "\"oldDigest\": \"\""},
       "selvarin update journal 2\n1\t12\n", "line 2 is damaged"},
      {"newgame", "", {},
       {"\"partyIds\": [0, 1]", "\"engname\": \"sizz\"", "\"engname\": \"maria\"", "\"gold\": 350",
        "\"name\": \"" + Utf8("회복약") + "\",\n      \"count\": 3"},
       "too short", "Pack "},
  };
  return cases;
}

// A version-5 session image of a party of one at "inn", stored as literals.
std::string MinimalSave() {
  // Zero-padded to 37715 bytes, the rawLength the save case expects. "inn" overwrites bytes 5 to
  // 7, right after the five-byte "Save" header.
  std::string content = "Save\x05";
  content.resize(37715, '\0');
  content.replace(5, 3, "inn");
  content[3527] = 1;            // party count
  content[9145 + 8] = 1;        // font
  content[9145 + 28] = 1;       // key layout
  // A four-byte little-endian length: 37715 is 0x9353, so the bytes are 0x53, 0x93, 0 and 0.
  std::string stream = {static_cast<char>(37715 & 0xFF), static_cast<char>(37715 >> 8), 0, 0};
  // Each group of up to 8 content bytes is preceded by one zero byte. 37715 bytes make 4715
  // groups, the last holding 3 bytes.
  for (size_t i = 0; i < content.size(); i += 8) stream += '\0' + content.substr(i, 8);
  return stream;
}

// An install's journal of two files, the second new to the folder.
std::string Journal() {
  const std::string newer(64, 'a'), older(64, 'b');
  // Tab-separated lines after the header. The journal case expects the first line's 1 and 1234 as
  // existed and size, and the second line's "-" as an empty oldDigest.
  return "selvarin update journal 2\n"
         "1\t1234\t" + newer + "\t" + older + "\tslvexe\tslvexe.update-new\tslvexe.update-old\n"
         "0\t99\t" + newer + "\t-\tdata21.pak\tdata21.pak.update-new\tdata21.pak.update-old\n";
}

// gtest prints a failing parameter through this. Showing only the kind keeps raw badBytes out of
// messages.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class SlvinspectKindTest : public ::testing::TestWithParam<KindCase> {
 protected:
  // The argument naming the case's file.
  std::string FileArgument(const KindCase& c) {
    // substr(7) drops the seven characters of "sample:", leaving the entry name after the pack
    // path and a colon.
    if (c.file.rfind("sample:", 0) == 0) return SamplePack() + ":" + c.file.substr(7);
    if (c.file.rfind("extra:", 0) == 0) {
      // The extra pack is written only for cases that use it, into this test's own temporary
      // folder.
      WriteExtraPack(m_dir);
      return (m_dir / "extra.pak").string() + ":" + c.file.substr(6);
    }
    if (c.file.rfind("launcher:", 0) == 0) {
      // The launcher case reads the built game's selvarin file, not a pack.
      return (testsupport::BinaryDir() / "game" / "selvarin").string() + ":" + c.file.substr(9);
    }
    if (c.file == "save:") {
      // In the sample game's "Save" folder, beside its pack.
      std::filesystem::create_directories(m_dir / "game");
      // The save kind looks for packs in the folder above the save's Save folder, as
      // SaysASaveHasNoGamePacksBesideIt shows. So game/data.pak is linked to the sample pack.
      std::filesystem::create_symlink(SamplePack(), m_dir / "game" / "data.pak");
      return m_dir.Write("game/Save/1.sav", MinimalSave()).string();
    }
    if (c.file == "journal:") return m_dir.Write("update.journal", Journal()).string();
    // The avi case reads the built sample movie directly.
    if (std::string(c.kind) == "avi") return (testsupport::BinaryDir() / "game" / "movie" / "selvarin.avi").string();
    // The remaining cases with no file, pak and newgame, take the whole sample pack.
    return SamplePack();
  }

  // Each parameter gets a fresh instance and folder, so extra packs, saves and bad files of
  // different kinds never meet.
  TempDir m_dir;
};

TEST_P(SlvinspectKindTest, PrintsWhatTheLoaderKeptAndRefusesABadFile) {
  const KindCase& c = GetParam();
  std::vector<std::string> args = {c.kind, FileArgument(c)};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const auto good = Slvinspect(args);
  // The output is attached so the loader's message shows when the good file fails.
  ASSERT_EQ(good.exitCode, 0) << good.output;
  EXPECT_EQ(good.output.front(), '{');
  for (const std::string& fragment : c.expected) EXPECT_NE(good.output.find(fragment), std::string::npos) << fragment;

  // Named bad.KIND in the temporary folder. With no badBytes it is never written, so the loader
  // meets a missing file.
  const std::string bad = (m_dir / (std::string("bad.") + c.kind)).string();
  if (!c.badBytes.empty()) m_dir.Write(std::string("bad.") + c.kind, c.badBytes);
  const auto refused = Slvinspect({c.kind, bad});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  // A refused file must print no JSON at all, not even a partial object.
  EXPECT_EQ(refused.output.find('{'), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find(c.badText), std::string::npos) << refused.output;
  // The generic refusal line naming the kind, beside the loader's own text checked above.
  EXPECT_NE(refused.output.find("slvinspect: the " + std::string(c.kind) + " loader refuses"), std::string::npos);
}

// Each case's kind becomes the test's name suffix, so a failing kind is named, for example
// EveryKind/SlvinspectKindTest.PrintsWhatTheLoaderKeptAndRefusesABadFile/rsm.
INSTANTIATE_TEST_SUITE_P(EveryKind, SlvinspectKindTest, ::testing::ValuesIn(Cases()),
                         [](const auto& kindCase) { return std::string(kindCase.param.kind); });

// A save's characters come from the packs of the game it lies in; where none
// stand beside it, that is the cause given, not an empty record.
TEST(SlvinspectTest, SaysASaveHasNoGamePacksBesideIt) {
  TempDir dir;
  // No data.pak is put in elsewhere, so the save has no packs beside it.
  const std::string alone = dir.Write("elsewhere/Save/1.sav", MinimalSave()).string();
  const auto refused = Slvinspect({"save", alone});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("no game packs stand beside the save: " + (dir / "elsewhere").string() + "/data.pak"),
            std::string::npos)
      << refused.output;
  // The missing packs must be the only cause reported.
  EXPECT_EQ(refused.output.find("ids of empty records"), std::string::npos) << refused.output;
}

// A text's bytes that are not code page 949 come out escaped; the Korean
// around them as UTF-8.
TEST(SlvinspectTest, EscapesBytesThatAreNotCodePage949) {
  TempDir dir;
  dir.Write("notes.scr", std::string("a\xFF\x80 ") + "없음" + "\nb \"c d\"\n");
  const auto result = Slvinspect({"scr", (dir / "notes.scr").string(), "--tokens"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Backslashes are doubled twice, once for C++ and once for JSON: the printed line holds the JSON
  // escape of the text \xFF\x80.
  EXPECT_NE(result.output.find("\"lines\": [\"a\\\\xFF\\\\x80 " + Utf8("없음") + "\", \"b \\\"c d\\\"\"]"),
            std::string::npos)
      << result.output;
  // The quoted "c d" comes out as one token without its quotes.
  EXPECT_NE(result.output.find("[\"b\", \"c d\"]"), std::string::npos) << result.output;
}

TEST(SlvinspectTest, ListsAShopAndALibraryByNumber) {
  const testsupport::ProgramResult shop = Slvinspect({"shop", "1", SamplePack() + ":data/shop.txt"});
  ASSERT_EQ(shop.exitCode, 0) << shop.output;
  EXPECT_NE(shop.output.find("\"name\": \"" + Utf8("견습지팡이") + "\",\n      \"percent\": 50"), std::string::npos)
      << shop.output;
  EXPECT_NE(shop.output.find("\"percent\": 100"), std::string::npos);
  const testsupport::ProgramResult library = Slvinspect({"library", "1", SamplePack() + ":data/library.txt"});
  ASSERT_EQ(library.exitCode, 0) << library.output;
  EXPECT_NE(library.output.find("\"entries\": []"), std::string::npos) << library.output;
  // A shop number outside the table and a non-number both fail; only a nonzero exit is required.
  EXPECT_NE(Slvinspect({"shop", "9", SamplePack() + ":data/shop.txt"}).exitCode, 0);
  EXPECT_NE(Slvinspect({"shop", "x", SamplePack() + ":data/shop.txt"}).exitCode, 0);
}

TEST(SlvinspectTest, UsageErrors) {
  // Each list is malformed. Among them are no arguments, a kind without a file, an unknown kind,
  // --tokens on spr, a table kind or launcher given another entry, and expr without a --vars file.
  const std::vector<std::string> cases[] = {
      {},
      {"spr"},
      {"nokind", SamplePack()},
      {"spr", SamplePack() + ":data/sprite/shadow.spr", "--tokens"},
      {"scrap", SamplePack() + ":data/diary/item.txt"},
      {"launcher", SamplePack() + ":data/village.scr"},
      {"expr", "if a"},
      {"expr", "if a", "vars.json"},
      {"expr", "if a", "--tokens", "vars.json"},
  };
  // Exit code 2 marks usage errors, apart from the 1 that a refusal gives.
  for (const auto& args : cases) EXPECT_EQ(Slvinspect(args).exitCode, 2) << testing::PrintToString(args);
}

// Conditions and values against a session from a vars file: variables
// (Korean names too), gold, the party's size, membership and levels, and
// the evaluator's own error texts.
TEST(SlvinspectTest, EvaluatesExpressionsAgainstTheVarsSession) {
  TempDir dir;
  // Gold 120, quest 2, the Korean variable 5, and a party of kyle at level 5 and rena at level 7.
  dir.Write("vars.json", "{\"gold\": 120, \"scriptVariables\": {\"quest\": 2, \"" + Utf8("열쇠") +
                             "\": 5},\n \"inventory\": {\"12\": 3},\n"
                             " \"party\": [{\"engname\": \"kyle\", \"lvl\": 5}, {\"engname\": \"rena\", \"lvl\": 7}]}");
  struct Case {
    std::string text;
    int value;
    std::string error;  // a text the evaluator logs, if any
  };
  // Traced against the vars: 120 > 100 gives 1, the party has two members, "!@rena" is 0 since
  // rena is in it, and rena's level 7 is not below 7. The unclosed bracket still yields 1 but logs
  // its error, and an unknown variable reads as 0 with no error.
  const Case cases[] = {
      {"if quest = 2", 1, ""},
      {"quest + 3", 5, ""},
      {"if #gold > 100", 1, ""},
      {"if " + Utf8("열쇠") + " = 5 ", 1, ""},
      {"if @partynumber = 2", 1, ""},
      {"elseif !@rena", 0, ""},
      {"if %rena < 7", 0, ""},
      {"if (quest = 2", 1, Utf8("닫는 괄호가 빠짐")},
      {"if unset", 0, ""},
  };
  for (const Case& c : cases) {
    const auto result = Slvinspect({"expr", c.text, "--vars", (dir / "vars.json").string()});
    ASSERT_EQ(result.exitCode, 0) << c.text << result.output;
    // The trailing comma pins the whole number, so an expected 1 cannot match a value of 10.
    EXPECT_NE(result.output.find("\"value\": " + std::to_string(c.value) + ","), std::string::npos)
        << c.text << result.output;
    if (c.error.empty()) {
      // When no error is expected, the errors array must be empty.
      EXPECT_NE(result.output.find("\"errors\": []"), std::string::npos) << c.text << result.output;
    } else {
      EXPECT_NE(result.output.find(c.error), std::string::npos) << c.text << result.output;
    }
  }
}

// A vars file the reader cannot use is refused with what is wrong and where.
TEST(SlvinspectTest, RefusesABadVarsFile) {
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"{\"gold\": 12,\n \"party\": [}", "--vars: line 2: expected an object"},
      {"{\"gold\": 1.5}", "only integers are read"},
      {"{\"inventory\": {\"1000\": 1}}", "inventory.1000 is not an item number"},
      {"{\"party\": [{\"name\": \"kyle\"}]}", "party[0].name is not a member field"},
  };
  for (const auto& [json, text] : cases) {
    dir.Write("vars.json", json);
    const auto result = Slvinspect({"expr", "if a", "--vars", (dir / "vars.json").string()});
    // A bad vars file is a refusal, exit 1, not a usage error.
    EXPECT_EQ(result.exitCode, 1) << json;
    EXPECT_EQ(result.output.find('{'), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(text), std::string::npos) << result.output;
  }
}

}  // namespace
