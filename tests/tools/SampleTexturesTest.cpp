// Every texture the built sample holds (the BMP and TGA files of the
// texture folder, where both texture caches load from, in the pack and
// loose) loads through the game's own loader with sides the device takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileStream.h"
#include "engine/PackFile.h"
#include "platform/TextEncoding.h"
#include "platform/Window.h"
#include "render/3dDevice.h"
#include "render/Texture.h"
#include "tests/support/TestSupport.h"

namespace {
namespace sampletextures {

// Compared against lowercased paths, so it must stay lowercase, use forward slashes and end in a
// slash. Its length is also cut off the front of each match to leave the name relative to the
// folder.
constexpr const char* kFolder = "data/texture/";

// Folds only ASCII A to Z, byte by byte, and leaves bytes of 0x80 and up untouched so multibyte
// code page 949 names keep their bytes. For example, "Data/Texture/A.BMP" becomes
// "data/texture/a.bmp".
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// The size test comes first so compare never gets a start position past the end when the suffix is
// longer than the text.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Names under the texture folder, as the caches ask for them.
void AddTextureName(const std::string& path, std::vector<std::string>* names) {
  // The prefix and extension tests run on the lowercased copy, but the kept name is cut from the
  // original path so its case stays as stored.
  const std::string lower = Lower(path);
  if (lower.rfind(kFolder, 0) != 0 || !(EndsWith(lower, ".bmp") || EndsWith(lower, ".tga"))) return;
  const std::string name = path.substr(std::string(kFolder).size());
  // Only exact duplicates are dropped, so a name found in a pack and again loose is loaded once.
  if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(name);
}

std::vector<std::string> TextureNames() {
  std::vector<std::string> names;
  for (const PackFile* pack = GetPackList(); pack != nullptr; pack = pack->m_next.get()) {
    for (const PackEntry& entry : pack->m_entries) AddTextureName(entry.m_name, &names);
  }
  // The error-code form lets a missing loose folder end the walk quietly instead of throwing; the
  // pack names alone are then tested.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kFolder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) AddTextureName(it->path().generic_string(), &names);
  }
  return names;
}

}  // namespace sampletextures

class SampleTexturesTest : public ::testing::Test {
 protected:
  // The working directory is captured before the constructor changes it, so the destructor can
  // restore it.
  SampleTexturesTest() : m_previous(std::filesystem::current_path()) {
    ::setenv("SLV_LOCK_DIR", m_dir.Path().c_str(), 1);
    m_window = platform::CreateAppWindow({"SampleTextures", "SampleTextures", nullptr, 0, 0, 640, 480});
    EXPECT_EQ(g_3dDevice.Create(m_window, nullptr, &platform::kRasterizerGuid, nullptr, kDevDoubleBuffer),
              platform::S_OK);
    // The relative pack name and the loose texture folder both resolve against the built game
    // folder.
    std::filesystem::current_path(testsupport::BinaryDir() / "game");
    EXPECT_TRUE(RegisterPack("data.pak"));
    // The collected names are relative to the texture folder, so the resource directory is pointed
    // there for the loaders.
    SetResDirectory("\\texture\\");
  }
  // Undoes the constructor: packs and directories first, then the device, then the window it was
  // created on.
  ~SampleTexturesTest() override {
    FreePacks();
    SetResDirectory("\\");
    std::filesystem::current_path(m_previous);
    g_3dDevice.Release();
    platform::DestroyAppWindow(m_window);
  }

  testsupport::TempDir m_dir;
  std::filesystem::path m_previous;
  platform::WindowHandle m_window = nullptr;
};

TEST_F(SampleTexturesTest, EveryTextureLoadsWithSidesTheDeviceTakes) {
  const std::vector<std::string> names = sampletextures::TextureNames();
  // Guards against an empty or wrong folder letting the loop pass with nothing checked.
  EXPECT_GT(names.size(), 100u);
  // Failures are gathered into one string so a single run reports every bad texture, not only the
  // first.
  std::string wrong;
  for (const std::string& name : names) {
    CTexture texture;
    // The extension picks the loader. Any name that is not TGA went through the BMP filter in
    // AddTextureName.
    const bool tga = sampletextures::EndsWith(sampletextures::Lower(name), ".tga");
    const platform::Result loaded =
        tga ? texture.LoadTgaTextureImage(name.c_str()) : texture.LoadTextureImage(name.c_str());
    const std::string shown = platform::Cp949ToUtf8(name);
    if (platform::Failed(loaded)) {
      wrong += shown + " does not load\n";
    } else if (!IsTextureSide(static_cast<int32_t>(texture.m_width)) ||
               !IsTextureSide(static_cast<int32_t>(texture.m_height))) {
      // Reports the sides actually loaded, for example "x.bmp is 100 x 64".
      wrong += shown + " is " + std::to_string(texture.m_width) + " x " + std::to_string(texture.m_height) + "\n";
    }
  }
  EXPECT_EQ(wrong, "");
}

}  // namespace
