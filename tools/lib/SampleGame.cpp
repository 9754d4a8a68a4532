/*
 * Builds a playable sample game folder from the source data. Texts are converted to code page 949,
 * sprites are compiled into .spr/.act pairs, and program-drawn data is added, all into a temporary
 * stage folder. The stage is packed into data.pak and then deleted. Loose skins, the opening
 * movie, a settings file and links to the two programs are written beside the pack.
 * BuildSampleGame fixes that order, and each step reports failure through `error`, which stops the
 * chain at the first failing step. PackDataFolder and LinkProgram are also used by the update kit
 * builder.
 */
#include "tools/lib/SampleGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/VideoSetup.h"
#include "platform/Display.h"
#include "platform/DisplayEnumeration.h"
#include "platform/SettingsStore.h"
#include "platform/TextEncoding.h"
#include "tools/lib/BitmapFontPictures.h"
#include "tools/lib/GroundSource.h"
#include "tools/lib/MacroSource.h"
#include "tools/lib/MapSource.h"
#include "tools/lib/ModelSource.h"
#include "tools/lib/InterfaceSprites.h"
#include "tools/lib/PartySprites.h"
#include "tools/lib/PackWriter.h"
#include "tools/lib/SampleMovie.h"
#include "tools/lib/ResultSprites.h"
#include "tools/lib/SampleSounds.h"
#include "tools/lib/PictureSource.h"
#include "tools/lib/SpriteSource.h"

namespace fs = std::filesystem;

namespace slvtools {
namespace {

// Returns the file's whole contents as raw bytes. A file that cannot be opened yields an empty
// string, not an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Declared ahead so StageTexts, above its definition, can call it.
bool WriteFile(const fs::path& path, const std::string& bytes);

// Copies the text sources of the game, UTF-8 made code page 949.
bool StageTexts(const fs::path& sources, const fs::path& stage, std::string* error) {
  std::error_code ec;
  // The error_code overload keeps a failed copy from throwing, so the failure can be reported as a
  // message instead.
  fs::copy(sources / "game", stage, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    *error = "cannot copy " + (sources / "game").string() + ": " + ec.message();
    return false;
  }
  // Paths are gathered before any change, because the loop below writes and removes files and
  // would otherwise be altering the tree it is iterating.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(stage)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  for (const fs::path& file : files) {
    std::string text;
    if (!platform::Utf8ToCp949(ReadAll(file), &text)) {
      *error = file.string() + " is not UTF-8 text that code page 949 can hold";
      return false;
    }
    // The game asks for files named after items in code page 949.
    std::string relative;
    // The converted bytes become the file's on-disk name. A name with non-ASCII characters
    // therefore gets a different path from its UTF-8 original.
    if (!platform::Utf8ToCp949(fs::relative(file, stage).string(), &relative)) {
      *error = "a name code page 949 lacks: " + file.string();
      return false;
    }
    const fs::path target = stage / relative;
    if (!WriteFile(target, text)) {
      *error = "cannot write " + target.string();
      return false;
    }
    // Only a renamed file differs from its source, and the UTF-8 named copy is then deleted. An
    // ASCII name such as "a/b.txt" gives target == file and is simply overwritten in place.
    if (target != file) fs::remove(file, ec);
  }
  return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  // Errors are ignored here. A missing folder shows up as the stream failing to open, so flush()
  // returns false.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// Every "<name>.sprite" source becomes "<name>.spr" and "<name>.act" in the
// same folder.
bool StageSprites(const fs::path& sources, const fs::path& stage, std::string* error) {
  // Walks the whole source tree, not only its "game" folder, so a .sprite file anywhere is
  // compiled.
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".sprite") continue;
    BuiltSprite built;
    if (!BuildSpriteSourceFile(entry.path(), &built, error)) return false;
    // The game asks for its names in code page 949.
    std::string relative;
    // replace_extension() with no argument strips the extension, so "mon/boar.sprite" gives
    // "mon/boar". The extensions are appended with concat, which keeps any other dots in the name.
    if (!platform::Utf8ToCp949(fs::relative(entry.path(), sources).replace_extension().string(), &relative)) {
      *error = "a name code page 949 lacks: " + entry.path().string();
      return false;
    }
    const fs::path base = stage / relative;
    // Each name is built on a fresh copy of `base`, because concat changes the path it is called
    // on.
    if (!WriteFile(fs::path(base).concat(".spr"), built.spr) || !WriteFile(fs::path(base).concat(".act"), built.act)) {
      *error = "cannot write " + base.string();
      return false;
    }
  }
  return true;
}

// The pictures drawn from data/pictures, the interface sprites and the
// bitmap font drawn by program, the maps of data/maps, the models of
// data/models and the cut-scenes of data/macros.
bool StageDrawnData(const fs::path& sources, const fs::path& stage, std::string* error) {
  // Builders add in-memory files to this one list, and WriteDataFiles writes them all at once.
  // Sounds and result sprites return nothing and so cannot fail. The && chain stops at the first
  // failing builder, which has already set `error`.
  std::vector<DataFile> interface;
  BuildSampleSounds(&interface);
  BuildResultSprites(&interface);
  return BuildSamplePictures(sources / "pictures", stage, SampleFontFolder(), error) &&
         BuildInterfaceSprites(SampleFontFolder(), &interface, error) &&
         BuildBitmapFontPictures(SampleFontFolder(), &interface, error) && BuildPartySprites(&interface, error) &&
         WriteDataFiles(interface, stage, error) &&
         BuildSampleMap(sources / "maps", stage, error) && BuildSampleMaps(sources / "maps", stage, error) &&
         BuildSampleModels(sources / "models", stage, error) && BuildSampleMacros(sources / "macros", stage, error);
}

}  // namespace

// Files are sorted so the pack's entry order is the same whatever order the directory iteration
// returns. Each name gets a "data/" prefix with forward slashes, so stage/wav/x.wav is stored as
// "data/wav/x.wav".
bool PackDataFolder(const fs::path& stage, const fs::path& pack, std::string* error) {
  PackWriter writer;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(stage)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = "data/" + fs::relative(file, stage).generic_string();
    if (!writer.AddCompressed(name, ReadAll(file))) {
      *error = "cannot pack " + name;
      return false;
    }
  }
  if (!writer.WriteFile(pack.string())) {
    *error = "cannot write " + pack.string();
    return false;
  }
  return true;
}

bool WriteSampleSettings(const std::string& path, const std::string& gameFolder) {
  VideoSetup setup;
  setup.SetDefaults();
  // Windowed mode, on the rasterizer device.
  setup.isFullScreenMode = 0;
  setup.GuidDevice = platform::kRasterizerGuid.bytes;
  // Named as the set-up dialog lists the driver, so that its OK with nothing
  // changed stores the same settings.
  setup.DeviceName = platform::kPrimaryDriverDescription;
  platform::SettingsStore store;
  // The caller passes the folder with a trailing "/" already appended.
  store.SetString(kProductKey, "Path", gameFolder);
  setup.Save(store, kProductKeyPath);
  return store.Save(path);
}

bool LinkProgram(const std::string& program, const std::filesystem::path& link, std::string* error) {
  std::error_code ec;
  // create_symlink fails if the link already exists, so any old link is removed first. The error
  // from remove is not checked, and create_symlink resets `ec`.
  fs::remove(link, ec);
  // The target is made absolute so the link still resolves from inside the output folder.
  fs::create_symlink(fs::absolute(program), link, ec);
  if (ec) *error = "cannot link " + program + ": " + ec.message();
  return !ec;
}

bool BuildSampleGame(const std::string& sourceData, const std::string& out, const std::string& program,
                     const std::string& launcher, std::string* error) {
  const fs::path outDir = fs::absolute(out);
  const fs::path stage = outDir / "stage";
  std::error_code ec;
  // The stage is wiped first so files left by an earlier run are not packed. Only the creation's
  // result is checked, because a successful create_directories clears `ec`.
  fs::remove_all(stage, ec);
  fs::create_directories(stage, ec);
  if (ec) {
    *error = "cannot make " + stage.string();
    return false;
  }
  if (!StageTexts(sourceData, stage, error) || !StageSprites(sourceData, stage, error) ||
      !StageDrawnData(sourceData, stage, error)) {
    return false;
  }
  if (!PackDataFolder(stage, outDir / "data.pak", error)) return false;
  // The stage exists only to feed the pack, so it is deleted once the pack is written. A failure
  // to delete is ignored.
  fs::remove_all(stage, ec);
  // The desktop skins are loose files: the options page lists their folder.
  if (!BuildSamplePictures(fs::path(sourceData) / "pictures/skins", outDir / "data", SampleFontFolder(), error)) {
    return false;
  }
  // The opening movie is a loose file: movies are never read from packs.
  fs::create_directories(outDir / "movie", ec);
  if (!WriteSampleMovie((outDir / "movie/selvarin.avi").string(), SampleFontFolder(), error)) return false;
  if (!WriteSampleSettings((outDir / "registry.ini").string(), outDir.string() + "/")) {
    *error = "cannot write the settings";
    return false;
  }
  // An empty program or launcher name skips its link. The && stops at the first link that fails.
  return (program.empty() || LinkProgram(program, outDir / "slvexe", error)) &&
         (launcher.empty() || LinkProgram(launcher, outDir / "selvarin", error));
}

}  // namespace slvtools
