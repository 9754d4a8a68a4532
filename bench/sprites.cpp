// Loading sprites with the display device making each image's decal. The
// damaged 32-byte file of the fuzz seeds declares 59,000 images past its data:
// every one loads empty with a decal of its own. Goal: well under a second
// (it took about 10 s while each new surface swept the display's whole list).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/FileStream.h"
#include "engine/SprRes.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "render/3dDevice.h"

namespace {

constexpr int kDeclared = 59000;

// A game folder of our own holding the window's lock and the sprite, with the
// display device made in a window (SDL's dummy driver).
struct Scene {
  std::filesystem::path folder;
  platform::WindowHandle window = nullptr;

  Scene() {
    std::random_device random;
    do {
      folder = std::filesystem::temp_directory_path() /
               ("slv-bench-sprites-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder));
    std::filesystem::create_directories(folder / "data" / "sprite");
    std::string bytes = {'S', 'P', 0x00, 0x01, static_cast<char>(kDeclared & 0xFF), static_cast<char>(kDeclared >> 8)};
    bytes.resize(32);
    std::ofstream(folder / "data" / "sprite" / "many.spr", std::ios::binary) << bytes;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SLV_LOCK_DIR", folder.c_str(), 1);
    window = platform::CreateAppWindow({"BenchSprites", "Sprites", nullptr, 0, 0, 640, 480});
    if (window == nullptr || platform::Failed(g_3dDevice.Create(window, nullptr, &platform::kRasterizerGuid, nullptr,
                                                                kDevDoubleBuffer))) {
      std::fprintf(stderr, "no display device\n");
      std::exit(1);
    }
    std::filesystem::current_path(folder);
    SetResDirectory("\\sprite\\");
  }
  ~Scene() {
    g_3dDevice.Release();
    platform::DestroyAppWindow(window);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

void BM_ManyEmptyImages(benchmark::State& state) {
  const Scene scene;
  for (auto _ : state) {
    CSprRes sprite;
    if (!sprite.Load("many.spr") || sprite.GetImageCount() != kDeclared) state.SkipWithError("not loaded whole");
  }
  state.SetItemsProcessed(state.iterations() * kDeclared);
}
BENCHMARK(BM_ManyEmptyImages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
