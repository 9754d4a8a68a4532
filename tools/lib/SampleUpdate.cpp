/*
 * Builds an update kit folder. Pictures drawn from the source folder are staged, packed into
 * data21.pak, and the stage is then removed. Next, readme.txt is copied unchanged and both
 * programs are linked into the kit. The kit reuses the sample game's packing and linking steps, so
 * its pack entries carry the same "data/" prefix.
 */
#include "tools/lib/SampleUpdate.h"

#include <filesystem>

#include "tools/lib/PictureSource.h"
#include "tools/lib/SampleGame.h"

namespace fs = std::filesystem;

namespace slvtools {
namespace {

// Kept in UTF-8: the desktop's text viewer, which the installer opens it
// with, reads UTF-8 and shows code page 949 as garbage.
bool CopyReadme(const fs::path& source, const fs::path& target, std::string* error) {
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) *error = "cannot copy " + source.string() + " to " + target.string();
  return !ec;
}

}  // namespace

bool BuildSampleUpdate(const std::string& sourceFolder, const std::string& out, const std::string& program,
                       const std::string& launcher, std::string* error) {
  const fs::path kit = fs::absolute(out);
  const fs::path stage = kit / "stage";
  std::error_code ec;
  // Clearing the stage first keeps leftovers from an earlier run out of data21.pak.
  fs::remove_all(stage, ec);
  fs::create_directories(stage, ec);
  if (ec) {
    *error = "cannot make " + stage.string();
    return false;
  }
  if (!BuildSamplePictures(sourceFolder, stage, SampleFontFolder(), error) ||
      !PackDataFolder(stage, kit / "data21.pak", error)) {
    return false;
  }
  fs::remove_all(stage, ec);
  // Unlike BuildSampleGame, both links are always attempted here: an empty program name is not
  // skipped.
  return CopyReadme(fs::path(sourceFolder) / "readme.txt", kit / "readme.txt", error) &&
         LinkProgram(program, kit / "slvexe", error) && LinkProgram(launcher, kit / "selvarin", error);
}

}  // namespace slvtools
