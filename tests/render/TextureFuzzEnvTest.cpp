// The texture fuzz targets' surroundings: a second texture fuzzer on the
// machine (another CI run, a developer fuzzing beside it) gets the display
// device while the first holds its own.
#include "fuzz/TextureFuzzEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Texture.h"
#include "tests/support/TestSupport.h"
#include "tools/lib/TextureImages.h"

namespace {

constexpr char kSecondFuzzerVar[] = "SLV_TEST_SECOND_TEXTURE_FUZZER";

// What a texture target does with an input: load it through the device.
bool FuzzEnvLoadsATexture(TextureFuzzEnv& env) {
  const std::string bmp = slvtools::WriteBmp24(slvtools::RgbaImage(8, 8, slvtools::Rgba{1, 2, 3, 255}));
  bool loaded = false;
  env.Run("fuzz.bmp", reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size(), [&] {
    CTexture texture;
    loaded = texture.LoadTextureImage("fuzz.bmp") == platform::S_OK;
  });
  return loaded;
}

// The second fuzzer is this test again, in a process of its own started while
// the first still holds its window.
TEST(TextureFuzzEnvTest, TwoAtOnceBothLoadThroughTheDevice) {
  TextureFuzzEnv env;
  ASSERT_TRUE(FuzzEnvLoadsATexture(env));
  if (std::getenv(kSecondFuzzerVar) != nullptr) return;
  const testsupport::ProgramResult second = testsupport::RunProgram(
      {std::filesystem::read_symlink("/proc/self/exe").string(),
       "--gtest_filter=TextureFuzzEnvTest.TwoAtOnceBothLoadThroughTheDevice"},
      {{kSecondFuzzerVar, "1"}, {"GTEST_TOTAL_SHARDS", "1"}, {"GTEST_SHARD_INDEX", "0"}, {"GTEST_OUTPUT", ""}},
      300000);
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(FuzzEnvLoadsATexture(env));
}

}  // namespace
