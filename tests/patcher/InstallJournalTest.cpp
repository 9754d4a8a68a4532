// The journal's two versions and the digest that tells files apart.
#include "patcher/InstallJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "patcher/ContentDigest.h"
#include "platform/Sha256.h"

namespace {

// Published SHA-256 values; the long inputs cross the 64-byte blocks and the
// padding's boundary (55 and 56 bytes), fed in uneven pieces.
TEST(ContentDigest, MatchesTheStandardsValues) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contentdigest::OfBytes(c.bytes), c.digest) << c.bytes.size();
    platform::Sha256 pieces;
    for (size_t at = 0, step = 1; at < c.bytes.size(); at += step, step = step % 97 + 13) {
      pieces.Update(c.bytes.data() + at, std::min(step, c.bytes.size() - at));
    }
    EXPECT_EQ(pieces.Hex(), c.digest) << c.bytes.size();
  }
}

const std::string kNew(64, 'a');
const std::string kOld(64, '0');

// What this installer writes reads back whole; the previous version's lines,
// without digests, still read; anything else is refused.
TEST(InstallJournal, ReadsBothVersionsAndRefusesDamagedDigests) {
  const std::vector<JournalEntry> entries = {
      {true, 12, "selvarin", "selvarin.update-new", "selvarin.update-old", true, kNew, "L" + kOld},
      {false, 0, "data21.pak", "data21.pak.update-new", "data21.pak.update-old", true, kNew, ""},
  };
  std::vector<JournalEntry> read;
  ASSERT_TRUE(installjournal::Decode(installjournal::Encode(entries), &read));
  EXPECT_EQ(read, entries);

  const std::string previous = "selvarin update journal 1\n1\t12\tslvexe\tslvexe.update-new\tslvexe.update-old\n";
  ASSERT_TRUE(installjournal::Decode(previous, &read));
  EXPECT_EQ(read, (std::vector<JournalEntry>{
                      {true, 12, "slvexe", "slvexe.update-new", "slvexe.update-old", false, "", ""}}));
  // Written again (a backup's name changed) in its own version.
  read[0].backup = "slvexe.update-old.1";
  EXPECT_EQ(installjournal::Encode(read),
            "selvarin update journal 1\n1\t12\tslvexe\tslvexe.update-new\tslvexe.update-old.1\n");

  const std::string line = "\tslvexe\tslvexe.update-new\tslvexe.update-old\n";
  const char* const damaged[] = {
      "selvarin update journal 2\n1\t12\t-\t-",                      // no new digest
      "selvarin update journal 2\n1\t12\tAAAA\t-",                   // not one
      "selvarin update journal 1\n1\t12\taaaa\t-",                   // digests in the old version
      "selvarin update journal 3\n1\t12\t-\t-",                      // a version to come
  };
  for (const char* text : damaged) {
    EXPECT_FALSE(installjournal::Decode(text + line, &read)) << text;
    EXPECT_TRUE(read.empty()) << text;
  }
  const std::string upper(64, 'A');
  for (const std::string& digests : {upper + "\t-", kNew + "\tX" + kOld, kNew + "\t" + kOld.substr(1), kNew}) {
    EXPECT_FALSE(installjournal::Decode("selvarin update journal 2\n1\t12\t" + digests + line, &read)) << digests;
  }
}

}  // namespace
