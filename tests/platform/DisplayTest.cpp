/*
 * Exercises the platform Display against a real app window, with each test starting from a fresh
 * window and a Display at normal cooperative level. The tests cover device and format lists,
 * display-mode changes and how they move the window, how the desktop format picks the primary
 * surface's format, making surfaces in requested formats, injected faults and lost surfaces, and
 * presenting the primary to the window. Tests change the desktop format and inject faults, and
 * these are process-wide. The fixture's destructor resets both so that nothing carries into the
 * next test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Display.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

class DisplayTest : public ::testing::Test {
 protected:
  // SLV_LOCK_DIR is pointed at this test's own temporary folder (overwrite flag 1) before any
  // Display is created.
  DisplayTest() {
    ::setenv("SLV_LOCK_DIR", m_dir.Path().c_str(), 1);
    // The window starts at x 10, y 20 with size 640x480; the full-screen test expects it to return
    // to exactly this rect.
    WindowDesc desc{"DisplayTest", "Display", nullptr, 10, 20, 640, 480};
    m_window = CreateAppWindow(desc);
    EXPECT_NE(m_window, nullptr);
    EXPECT_EQ(Display::Create(nullptr, &m_display), S_OK);
    EXPECT_EQ(m_display->SetCooperativeLevel(m_window, DDSCL_NORMAL), S_OK);
  }
  // The Display is released before the window it was bound to by SetCooperativeLevel is destroyed.
  // The desktop format and faults are then put back to their defaults.
  ~DisplayTest() override {
    m_display.reset();
    DestroyAppWindow(m_window);
    SetDesktopFormat(DesktopFormat::Rgb565);
    ClearDisplayFaults();
  }
  // Only the primary caps are given, so the size comes from the current mode. On failure this
  // returns null, and callers that dereference it will crash.
  std::shared_ptr<Surface> Primary() {
    SurfaceDesc desc;
    desc.caps = DDSCAPS_PRIMARYSURFACE;
    std::shared_ptr<Surface> primary;
    EXPECT_EQ(m_display->CreateSurface(desc, &primary), S_OK);
    return primary;
  }

  // Declared before the window and Display, so its path exists when the constructor body reads it.
  testsupport::TempDir m_dir;
  WindowHandle m_window = nullptr;
  std::shared_ptr<Display> m_display;
};

TEST_F(DisplayTest, TheDeviceOffersTableAndWFogOneDepthFormatAndNoCompressedTextures) {
  DeviceDesc hardware, software;
  // FindDevice refuses with DDERR_INVALIDOBJECT until QueryDirect3D has run, so that call must
  // come first.
  EXPECT_EQ(m_display->FindDevice(kRasterizerGuid, &hardware, &software), DDERR_INVALIDOBJECT);
  ASSERT_EQ(m_display->QueryDirect3D(), S_OK);
  ASSERT_EQ(m_display->FindDevice(kRasterizerGuid, &hardware, &software), S_OK);
  EXPECT_NE(hardware.colorModel, 0u);
  // Table fog and W fog must both be reported, while ZBUFFERLESSHSR must not be.
  EXPECT_EQ(hardware.rasterCaps & (kRasterFogTable | kRasterWFog), kRasterFogTable | kRasterWFog);
  EXPECT_EQ(hardware.rasterCaps & D3DPRASTERCAPS_ZBUFFERLESSHSR, 0u);
  // An all-default Guid names no device, so the lookup gives DDERR_NOTFOUND.
  EXPECT_EQ(m_display->FindDevice(Guid{}, &hardware, &software), DDERR_NOTFOUND);

  // The rasterizer offers exactly one depth format, 16 bits wide, and an unknown device offers
  // none.
  const auto depth = m_display->EnumZBufferFormats(kRasterizerGuid);
  ASSERT_EQ(depth.size(), 1u);
  EXPECT_EQ(depth[0].flags, DDPF_ZBUFFER);
  EXPECT_EQ(depth[0].bitCount, 16u);
  EXPECT_TRUE(m_display->EnumZBufferFormats(Guid{}).empty());

  std::vector<PixelFormat> textures;
  // Every texture format must be plain RGB (no FOURCC, luminance or bump flags) and map back to a
  // PixelFormat. The final comparison is ordered, so the enumeration order matters too.
  for (const PixelFormatDesc& f : m_display->EnumTextureFormats()) {
    EXPECT_EQ(f.flags & (DDPF_FOURCC | DDPF_LUMINANCE | DDPF_BUMPDUDV | DDPF_BUMPLUMINANCE), 0u);
    ASSERT_TRUE(FormatOf(f).has_value());
    textures.push_back(*FormatOf(f));
  }
  EXPECT_EQ(textures, (std::vector<PixelFormat>{PixelFormat::RGB565, PixelFormat::XRGB1555,
                                                PixelFormat::ARGB1555, PixelFormat::ARGB4444}));
}

TEST_F(DisplayTest, ModesIncludeTheGameModeAndOnlyListedModesCanBeSet) {
  const auto modes = m_display->EnumDisplayModes();
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [](const DisplayMode& m) {
    return m.width == 640 && m.height == 480 && m.bitCount == 16 && m.format.red == 0xF800;
  }));
  // 641x480 is not in the mode list, so it is refused even though 800x600 can be set.
  EXPECT_EQ(m_display->SetDisplayMode(641, 480, 16, 0, 0), DDERR_INVALIDMODE);
  ASSERT_EQ(m_display->SetDisplayMode(800, 600, 16, 0, 0), S_OK);
  DisplayMode current;
  ASSERT_EQ(m_display->GetDisplayMode(&current), S_OK);
  EXPECT_EQ(current.width, 800);
  EXPECT_EQ(current.bitCount, 16);
  EXPECT_EQ(Primary()->Width(), 800);  // full screen: the primary is the mode's size
  // Going back to normal cooperative level restores the desktop mode, so the width is no longer
  // 800.
  ASSERT_EQ(m_display->SetCooperativeLevel(m_window, DDSCL_NORMAL), S_OK);
  ASSERT_EQ(m_display->GetDisplayMode(&current), S_OK);
  EXPECT_NE(current.width, 800);  // back to the desktop
}

// Full screen covers the display (what a bare X server without a window
// manager got wrong shows only there), and the window leaves it where and as
// large as it stood, not at the desktop's size.
TEST_F(DisplayTest, FullScreenCoversTheDisplayAndTheWindowComesBackAsItWas) {
  // The window is shown first so that SDL reports its real on-screen position and size.
  ShowAppWindow(m_window, SW_SHOWNORMAL);
  SDL_Window* window = SdlWindowOf(m_window);
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  // The display must be wider than 640 so that a window covering it can be told apart from the
  // 640x480 windowed one.
  ASSERT_GT(display.w, 640);
  // Two rounds check that a second trip into full screen still brings the window back to 10,20
  // 640x480.
  for (int round = 0; round < 2; ++round) {
    // A second mode keeps the place first taken.
    ASSERT_EQ(m_display->SetDisplayMode(640, 480, 16, 0, 0), S_OK);
    ASSERT_EQ(m_display->SetDisplayMode(800, 600, 16, 0, 0), S_OK);
    SDL_Rect shown;
    SDL_GetWindowPosition(window, &shown.x, &shown.y);
    SDL_GetWindowSize(window, &shown.w, &shown.h);
    EXPECT_TRUE(SDL_RectEquals(&shown, &display));
    ASSERT_EQ(m_display->SetCooperativeLevel(m_window, DDSCL_NORMAL), S_OK);
    SDL_GetWindowPosition(window, &shown.x, &shown.y);
    SDL_GetWindowSize(window, &shown.w, &shown.h);
    const SDL_Rect windowed{10, 20, 640, 480};
    EXPECT_TRUE(SDL_RectEquals(&shown, &windowed)) << "round " << round << ": " << shown.x << ","
                                                   << shown.y << " " << shown.w << "x" << shown.h;
  }
}

// Each case pairs a desktop format with the mode bits and red mask it should report and the
// surface format it should produce. The 8-bit and 32-bit desktops still give RGB565 surfaces,
// while DescribeSurface of the primary reports the desktop's own bits and mask.
TEST_F(DisplayTest, TheDesktopFormatDecidesThePrimaryFormat) {
  struct Case {
    DesktopFormat desktop;
    uint32_t bits, red;
    PixelFormat surface;
  };
  const Case cases[] = {
      {DesktopFormat::Rgb565, 16, 0xF800, PixelFormat::RGB565},
      {DesktopFormat::Xrgb1555, 16, 0x7C00, PixelFormat::XRGB1555},
      {DesktopFormat::Bgr565, 16, 0x001F, PixelFormat::RGB565},
      {DesktopFormat::Indexed8, 8, 0, PixelFormat::RGB565},
      {DesktopFormat::Xrgb8888, 32, 0xFF0000, PixelFormat::RGB565},
  };
  for (const Case& c : cases) {
    SetDesktopFormat(c.desktop);
    DisplayMode mode;
    ASSERT_EQ(m_display->GetDisplayMode(&mode), S_OK);
    EXPECT_EQ(mode.bitCount, static_cast<int>(c.bits));
    const auto primary = Primary();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->Format(), c.surface);
    EXPECT_EQ(primary->Width(), 640);
    // The pitch is strictly more than 2 bytes per pixel of width, so rows are padded and must be
    // reached through Pitch or Row.
    EXPECT_GT(primary->Pitch(), 640 * 2);
    PixelFormatDesc described;
    ASSERT_EQ(m_display->DescribeSurface(*primary, &described), S_OK);
    EXPECT_EQ(described.bitCount, c.bits);
    EXPECT_EQ(described.red, c.red);
    // Other surfaces describe what they hold.
    SurfaceDesc offscreen;
    offscreen.caps = DDSCAPS_OFFSCREENPLAIN;
    offscreen.width = 33;
    offscreen.height = 5;
    std::shared_ptr<Surface> plain;
    ASSERT_EQ(m_display->CreateSurface(offscreen, &plain), S_OK);
    EXPECT_EQ(plain->Format(), c.surface);
    ASSERT_EQ(m_display->DescribeSurface(*plain, &described), S_OK);
    // A 33x5 offscreen surface is described by DescOf of its own pixel format, not by the
    // desktop's.
    EXPECT_EQ(described, DescOf(c.surface));
  }
}

// Valid texture and depth formats are made as asked. Any mismatch between caps and format, a
// FOURCC format, or a width of 0 or 5000 is refused.
TEST_F(DisplayTest, SurfacesAreMadeInTheFormatAskedOrRefused) {
  struct Case {
    uint32_t caps;
    std::optional<PixelFormatDesc> format;
    int width;
    Result result;
    PixelFormat made;
  };
  // A FOURCC format, which texture creation must refuse with DDERR_INVALIDPIXELFORMAT.
  PixelFormatDesc dxt1;
  dxt1.flags = DDPF_FOURCC;
  dxt1.fourCC = 0x31545844;
  const Case cases[] = {
      {DDSCAPS_TEXTURE, DescOf(PixelFormat::ARGB4444), 64, S_OK, PixelFormat::ARGB4444},
      {DDSCAPS_TEXTURE, DescOf(PixelFormat::ARGB1555), 16, S_OK, PixelFormat::ARGB1555},
      {DDSCAPS_ZBUFFER, DescOf(PixelFormat::Depth16), 640, S_OK, PixelFormat::Depth16},
      {DDSCAPS_TEXTURE, dxt1, 64, DDERR_INVALIDPIXELFORMAT, PixelFormat::RGB565},
      {DDSCAPS_ZBUFFER, DescOf(PixelFormat::RGB565), 64, DDERR_INVALIDPIXELFORMAT,
       PixelFormat::RGB565},
      {DDSCAPS_TEXTURE, DescOf(PixelFormat::Depth16), 64, DDERR_INVALIDPIXELFORMAT,
       PixelFormat::RGB565},
      {DDSCAPS_OFFSCREENPLAIN, std::nullopt, 0, DDERR_INVALIDPARAMS, PixelFormat::RGB565},
      {DDSCAPS_OFFSCREENPLAIN, std::nullopt, 5000, DDERR_INVALIDPARAMS, PixelFormat::RGB565},
  };
  for (const Case& c : cases) {
    SurfaceDesc desc;
    desc.caps = c.caps;
    desc.format = c.format;
    desc.width = c.width;
    desc.height = 8;
    std::shared_ptr<Surface> s;
    ASSERT_EQ(m_display->CreateSurface(desc, &s), c.result) << c.caps << " " << c.width;
    // On any refusal the output pointer must be left null; for these cases the made field is
    // unused.
    if (c.result != S_OK) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    EXPECT_EQ(s->Format(), c.made);
    EXPECT_EQ(s->Width(), c.width);
    EXPECT_GT(s->Pitch(), c.width * 2);
  }
}

TEST_F(DisplayTest, FaultsFailTheirStepAndLostSurfacesReachEverySurfaceMade) {
  // The fault fails only the texture-surface step, and with the error given. Once it is cleared,
  // the same request succeeds.
  InjectDisplayFault(DisplayStep::TextureSurface, DDERR_OUTOFVIDEOMEMORY);
  SurfaceDesc texture;
  texture.caps = DDSCAPS_TEXTURE;
  texture.format = DescOf(PixelFormat::ARGB1555);
  texture.width = texture.height = 16;
  std::shared_ptr<Surface> s;
  EXPECT_EQ(m_display->CreateSurface(texture, &s), DDERR_OUTOFVIDEOMEMORY);
  ClearDisplayFaults();
  ASSERT_EQ(m_display->CreateSurface(texture, &s), S_OK);
  const auto primary = Primary();
  // Losing surfaces reaches both the texture and the primary, and presenting then reports
  // DDERR_SURFACELOST.
  m_display->LoseSurfaces();
  EXPECT_TRUE(s->IsLost());
  EXPECT_TRUE(primary->IsLost());
  EXPECT_EQ(m_display->UpdateWindow(), DDERR_SURFACELOST);
}

TEST_F(DisplayTest, TheWindowShowsThePrimaryRowByRow) {
  const auto primary = Primary();
  // Each pixel gets x*3+y truncated to 16 bits; for example (639,479) gets 2396. Rows are written
  // through Row(y) because the pitch is wider than the width.
  for (int y = 0; y < primary->Height(); ++y) {
    for (int x = 0; x < primary->Width(); ++x)
      primary->Row(y)[x] = static_cast<uint16_t>(x * 3 + y);
  }
  // The count is read before presenting so the check can expect exactly one more.
  const uint64_t before = LastPresentedFrame().count;
  ASSERT_EQ(m_display->UpdateWindow(), S_OK);
  // A reference, so the checks after the second present see that present's count and empty pixels.
  const PresentedFrame& frame = LastPresentedFrame();
  EXPECT_EQ(frame.count, before + 1);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  EXPECT_EQ(frame.format, PixelFormat::RGB565);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(frame.pixels[static_cast<size_t>(y) * 640 + x], static_cast<uint16_t>(x * 3 + y));
    }
  }
  // Unless asked, a present is counted but its pixels are not copied.
  KeepPresentedFrames(false);
  ASSERT_EQ(m_display->UpdateWindow(), S_OK);
  // Copying is switched back on here, so later presents keep their pixels again.
  KeepPresentedFrames(true);
  EXPECT_EQ(frame.count, before + 2);
  EXPECT_EQ(frame.width, 640);
  EXPECT_TRUE(frame.pixels.empty());
}

}  // namespace
