/*
 * Tests platform::FileOperations on real files in per-test temporary folders, covering copy, the
 * regular-file check, reading files and links, rename, remove, atomic writes and folder making. It
 * also checks the class's test hooks. Observe records each operation called, and FailCall makes
 * the n-th call of one operation fail. FailFrom makes every call of any kind fail from the k-th
 * on, and ObserveParts reports the file being written at each stage. Whether a failure left
 * anything behind is always checked directly on the file system, not through FileOperations.
 */
#include "platform/FileOperations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::FileOperations;
using Op = FileOperations::Op;

// Returns the permission bits. The stat result is not checked, so a missing path yields 0 from the
// zeroed struct.
unsigned Mode(const fs::path& path) {
  struct stat st{};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(FileOperations, CopyKeepsContentAndPermissionBitsInANewFile) {
  testsupport::TempDir dir;
  // A large body with a marker at its end, so a copy that stops short of the last bytes is caught.
  const std::string big(200000, 'x');
  chmod(dir.Write("prog", big + "end").c_str(), 0750);
  chmod(dir.Write("text", "new").c_str(), 0640);
  fs::create_symlink(dir / "prog", dir / "link");
  FileOperations files;
  // Copying through the link gives the content and 0750 mode of prog, the file it points at.
  ASSERT_TRUE(files.Copy((dir / "link").string(), (dir / "copy").string()));  // the link is followed
  EXPECT_EQ(testsupport::ReadFile(dir / "copy"), big + "end");
  EXPECT_EQ(Mode(dir / "copy"), 0750u);

  // A missing source and a missing target folder both fail, and neither leaves a file named x.
  EXPECT_FALSE(files.Copy((dir / "missing").string(), (dir / "x").string()));
  EXPECT_FALSE(files.Copy((dir / "text").string(), (dir / "no/x").string()));
  EXPECT_FALSE(fs::exists(dir / "x"));
  // Whatever lies at the target (put there since its name was found free)
  // is neither written nor removed: a file, a hard link to another's, a link.
  dir.Write("old", "an older and longer content");
  fs::create_hard_link(dir / "old", dir / "hard");
  fs::create_symlink(dir / "prog", dir / "trap");
  // Each existing name fails the copy. The hard link count staying 2 shows old was not unlinked,
  // and prog staying intact shows the symlink was not followed.
  for (const char* taken : {"old", "hard", "trap"}) {
    EXPECT_FALSE(files.Copy((dir / "text").string(), (dir / taken).string())) << taken;
  }
  EXPECT_EQ(testsupport::ReadFile(dir / "old"), "an older and longer content");
  EXPECT_EQ(fs::hard_link_count(dir / "old"), 2u);
  EXPECT_EQ(testsupport::ReadFile(dir / "prog"), big + "end");
  EXPECT_TRUE(fs::is_symlink(dir / "trap"));
}

TEST(FileOperations, RegularFilesAreTheReadableOnesWithLinksFollowed) {
  testsupport::TempDir dir;
  dir.Write("file", "x");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "file", dir / "to-file");
  fs::create_symlink(dir / "folder", dir / "to-folder");
  fs::create_symlink(dir / "gone", dir / "dangling");
  const struct {
    const char* name;
    bool regular;
  } cases[] = {{"file", true},       {"to-file", true},   {"folder", false},
               {"to-folder", false}, {"dangling", false}, {"missing", false}};
  FileOperations files;
  for (const auto& c : cases) EXPECT_EQ(files.IsRegularFile((dir / c.name).string()), c.regular) << c.name;
  // 0200 leaves the file write-only, so an ordinary user cannot read it and it no longer counts as
  // regular.
  if (geteuid() != 0) {  // the superuser reads every file
    chmod((dir / "file").c_str(), 0200);
    EXPECT_FALSE(files.IsRegularFile((dir / "file").string()));
  }
}

// What lies at a path is read as it is: a file's bytes (more than one piece),
// a link's own text, never what it points at; nothing else is read.
TEST(FileOperations, ReadGivesAFilesBytesOrALinksTextAndRefusesAnythingElse) {
  testsupport::TempDir dir;
  const std::string big(200000, 'x');
  dir.Write("file", big + "end");
  dir.Write("empty", "");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "gone", dir / "dangling");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // nothing writes to it: a read would wait
  using Kind = FileOperations::Kind;
  const struct {
    const char* name;
    Kind kind;
    std::string bytes;
  } cases[] = {
      {"file", Kind::File, big + "end"},
      {"empty", Kind::File, ""},
      {"link", Kind::Link, (dir / "file").string()},
      {"dangling", Kind::Link, (dir / "gone").string()},
      {"folder", Kind::Other, ""},
      {"pipe", Kind::Other, ""},
      {"missing", Kind::Missing, ""},
      {"file/inside", Kind::Missing, ""},
  };
  FileOperations files;
  for (const auto& c : cases) {
    std::string bytes;
    // The callback may be called several times, so the pieces are appended.
    EXPECT_EQ(files.Read((dir / c.name).string(), [&](const char* b, size_t n) { bytes.append(b, n); }), c.kind)
        << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

TEST(FileOperations, RenameReplacesAnExistingNameAndRemoveDeletes) {
  testsupport::TempDir dir;
  dir.Write("new", "new");
  dir.Write("name", "old");
  FileOperations files;
  ASSERT_TRUE(files.Rename((dir / "new").string(), (dir / "name").string()));
  EXPECT_EQ(testsupport::ReadFile(dir / "name"), "new");
  EXPECT_FALSE(fs::exists(dir / "new"));
  // With new already renamed away, a second rename fails; likewise the second Remove fails once
  // name is gone.
  EXPECT_FALSE(files.Rename((dir / "new").string(), (dir / "name").string()));
  EXPECT_TRUE(files.Remove((dir / "name").string()));
  EXPECT_FALSE(fs::exists(dir / "name"));
  EXPECT_FALSE(files.Remove((dir / "name").string()));
}

TEST(FileOperations, TheChosenCallOfAnOperationFailsAndLeavesNothingBehind) {
  testsupport::TempDir dir;
  dir.Write("a", std::string(1000, 'a'));
  dir.Write("b", "b");
  FileOperations files;
  std::vector<Op> seen;
  files.Observe([&](Op op, const std::string&, const std::string&) { seen.push_back(op); });
  // Call counts are kept per operation: Copy 2 fails only the second copy, so the third succeeds
  // again. A value of 1 fails the next call.
  files.FailCall(Op::Copy, 2);
  files.FailCall(Op::Rename, 1);
  files.FailCall(Op::Remove, 1);
  files.FailCall(Op::IsRegularFile, 1);
  EXPECT_TRUE(files.Copy((dir / "a").string(), (dir / "c1").string()));
  EXPECT_FALSE(files.Copy((dir / "a").string(), (dir / "c2").string()));
  EXPECT_FALSE(fs::exists(dir / "c2"));
  EXPECT_TRUE(files.Copy((dir / "a").string(), (dir / "c3").string()));
  EXPECT_FALSE(files.Rename((dir / "b").string(), (dir / "d").string()));
  EXPECT_TRUE(fs::exists(dir / "b"));
  EXPECT_FALSE(files.Remove((dir / "b").string()));
  EXPECT_TRUE(fs::exists(dir / "b"));
  // The first check fails although b is a readable file, and the second passes because the fault
  // is spent.
  EXPECT_FALSE(files.IsRegularFile((dir / "b").string()));
  EXPECT_TRUE(files.IsRegularFile((dir / "b").string()));
  // The observer sees failed calls too, so all three copies and both checks are recorded.
  EXPECT_EQ(seen, (std::vector<Op>{Op::Copy, Op::Copy, Op::Copy, Op::Rename, Op::Remove, Op::IsRegularFile,
                                   Op::IsRegularFile}));
}

// A test sees the file being written between the parts of a copy or an
// atomic write, holding nothing, half or all of its bytes, and the target of
// an atomic write untouched until the rename.
TEST(FileOperations, TheFileBeingWrittenIsSeenBetweenTheParts) {
  testsupport::TempDir dir;
  // 300001 bytes in all, so half is 150000 by integer division and the half-written file holds
  // exactly all the a's.
  const std::string bytes = std::string(150000, 'a') + std::string(150001, 'b');
  dir.Write("source", bytes);
  dir.Write("target", "old");
  FileOperations files;
  std::vector<std::string> seen;
  files.ObserveParts([&](Op op, FileOperations::Part part, const std::string& written) {
    const std::string held = testsupport::ReadFile(written);
    const size_t expected = part == FileOperations::Part::kMade         ? 0
                            : part == FileOperations::Part::kHalfWritten ? bytes.size() / 2
                                                                         : bytes.size();
    EXPECT_EQ(held, bytes.substr(0, expected)) << written;
    // The target still reads old at every stage, including after all bytes are written, so it is
    // only replaced by the rename.
    EXPECT_EQ(testsupport::ReadFile(dir / "target"), "old");
    // Casting the part gives 0 for kMade, 1 for kHalfWritten and 2 for the full stage.
    seen.push_back(std::string(op == Op::Copy ? "copy " : "write ") + std::to_string(static_cast<int>(part)));
  });
  ASSERT_TRUE(files.Copy((dir / "source").string(), (dir / "copy").string()));
  ASSERT_TRUE(files.WriteAtomic((dir / "target").string(), bytes.data(), bytes.size()));
  EXPECT_EQ(seen, (std::vector<std::string>{"copy 0", "copy 1", "copy 2", "write 0", "write 1", "write 2"}));
  EXPECT_EQ(testsupport::ReadFile(dir / "target"), bytes);
}

}  // namespace

TEST(FileOperationsAtomic, WritesWholeOrLeavesTheTargetAlone) {
  testsupport::TempDir dir;
  const std::string target = (dir / "index.sav").string();
  platform::FileOperations files;
  ASSERT_TRUE(files.WriteAtomic(target, "first", 5));
  EXPECT_EQ(testsupport::ReadFile(target), "first");

  // A failing write (half written, as on a full disk) keeps the old file.
  files.FailCall(platform::FileOperations::Op::WriteAtomic, 2);
  // This is the second WriteAtomic call, so it fails. Target still reads first, and nothing named
  // target plus .tmp is left.
  EXPECT_FALSE(files.WriteAtomic(target, "second!", 7));
  EXPECT_EQ(testsupport::ReadFile(target), "first");
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
  EXPECT_FALSE(files.WriteAtomic((dir / "no" / "such.sav").string(), "x", 1));

  // From the k-th call on, every kind fails.
  const std::string folder = (dir / "Save").string();
  // A count of 0 turns off the per-operation failure, so only FailFrom decides what follows.
  files.FailCall(platform::FileOperations::Op::WriteAtomic, 0);
  // Calls are counted across all kinds. MakeFolder is the first and succeeds, and then Remove and
  // WriteAtomic both fail.
  files.FailFrom(2);
  EXPECT_TRUE(files.MakeFolder(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(files.Remove(target));
  EXPECT_FALSE(files.WriteAtomic(target, "third", 5));
  EXPECT_EQ(testsupport::ReadFile(target), "first");
  // FailFrom(0) turns off the failure, and the next write succeeds.
  files.FailFrom(0);
  EXPECT_TRUE(files.WriteAtomic(target, "third", 5));
  EXPECT_EQ(testsupport::ReadFile(target), "third");
}
