/*
 * Makes the graphics objects the game asks for, all in memory. Surfaces are plain buffers made by
 * MakeSurface, and the display tracks them through weak pointers, so it never keeps a surface
 * alive by itself. Attachments pair a surface with the back buffer or depth buffer it owns.
 * UpdateWindow records the primary surface into the shared PresentedFrame and shows it through the
 * Presenter's SDL renderer, or only paces itself when headless. QueryDirect3D must come before
 * FindDevice, and AttachDepth before CreateDevice if the device should get a depth buffer.
 * Injected faults, the desktop format and the last frame are globals shared by every Display.
 */
#include "platform/Display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <utility>

#include "platform/DebugLog.h"
#include "platform/Mouse.h"

namespace platform {
namespace {

// Reported by CurrentMode only while no full-screen mode is set.
DesktopFormat g_desktopFormat = DesktopFormat::Rgb565;
// Fault never erases an entry, so a step keeps failing on every call until ClearDisplayFaults.
std::map<DisplayStep, Result> g_faults;
PresentedFrame g_presented;
bool g_keepPresented = false;

// The same bit as DDBD_16: the device renders to 16-bit surfaces.
constexpr uint32_t kRenders16Bit = 0x400;
constexpr int kDefaultRefreshHz = 60;

// Tests that step many passes turn the refresh wait off.
bool PresentWaitOff() {
  // Any non-empty value other than "0" turns the wait off: "1" turns it off, while "0" or an empty
  // value keep it.
  const char* v = std::getenv("SLV_NO_PRESENT_WAIT");
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}
constexpr int kMaxSurfaceSide = 4096;

// Steps with no injected result give S_OK, so every caller's check passes.
Result Fault(DisplayStep step) {
  const auto it = g_faults.find(step);
  return it != g_faults.end() ? it->second : S_OK;
}

PixelFormatDesc RgbDesc(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue,
                        uint32_t alpha) {
  PixelFormatDesc d;
  // The alpha flag is set only for a non-zero alpha mask, which is the only case where FormatOf
  // reads the alpha field.
  d.flags = DDPF_RGB | (alpha != 0 ? DDPF_ALPHAPIXELS : 0u);
  d.bitCount = bits;
  d.red = red;
  d.green = green;
  d.blue = blue;
  d.alpha = alpha;
  return d;
}

// 8 bits is palette-indexed with no masks, 32 bits is 8-8-8 with no alpha, and any other count
// gives an empty description.
PixelFormatDesc DescOfBitCount(int bitCount) {
  switch (bitCount) {
    case 8: {
      PixelFormatDesc d;
      d.flags = DDPF_RGB | DDPF_PALETTEINDEXED8;
      d.bitCount = 8;
      return d;
    }
    case 16:
      return DescOf(PixelFormat::RGB565);
    case 32:
      return RgbDesc(32, 0xFF0000, 0xFF00, 0xFF, 0);
    default:
      return PixelFormatDesc{};
  }
}

PixelFormatDesc DescOfDesktop(DesktopFormat format) {
  switch (format) {
    case DesktopFormat::Rgb565:
      return DescOf(PixelFormat::RGB565);
    case DesktopFormat::Xrgb1555:
      return DescOf(PixelFormat::XRGB1555);
    case DesktopFormat::Bgr565:
      // The 5-6-5 layout with blue in the high bits and red in the low bits.
      return RgbDesc(16, 0x001F, 0x07E0, 0xF800, 0);
    case DesktopFormat::Indexed8:
      return DescOfBitCount(8);
    case DesktopFormat::Xrgb8888:
      return DescOfBitCount(32);
  }
  return PixelFormatDesc{};
}

// Video memory rows are aligned, and padded so that code that assumes
// width x 2 shows its fault at once.
int DisplayPitch(int width) { return (width * 2 + 32 + 63) & ~63; }

// With no video driver initialised, the name is null, and that counts as headless like the dummy
// and offscreen drivers.
bool IsHeadless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "offscreen") == 0;
}

void RecordFrame(const Surface& screen) {
  g_presented.width = screen.Width();
  g_presented.height = screen.Height();
  g_presented.format = screen.Format();
  // Clearing rgb stops a 24-bit image from RecordPresentedRgb from outliving this 16-bit frame.
  g_presented.rgb.clear();
  ++g_presented.count;
  if (!g_keepPresented) {
    g_presented.pixels.clear();
    return;
  }
  g_presented.pixels.resize(static_cast<size_t>(screen.Width()) * screen.Height());
  for (int y = 0; y < screen.Height(); ++y) {
    // Each row copies width x 2 bytes and drops the pitch's padding. For example, at 640 wide the
    // pitch is (1280+32+63)&~63 = 1344, so 64 bytes per row are skipped.
    std::memcpy(&g_presented.pixels[static_cast<size_t>(y) * screen.Width()], screen.Row(y),
                static_cast<size_t>(screen.Width()) * 2);
  }
}

}  // namespace

// The window's renderer and a streaming texture of the screen's format; the
// image is scaled to the window keeping its shape.
struct Display::Presenter {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  PixelFormat format = PixelFormat::RGB565;
  // Once set, Open and so Prepare refuse for good, so a window without a renderer doesn't retry
  // and log on every frame.
  bool failed = false;

  ~Presenter() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }

  // SDL may make the window anew for its renderer, at its windowed place.
  bool Open(SDL_Window* window) {
    if (failed) return false;
    if (renderer == nullptr) {
      // A vsync renderer is tried first, then any renderer. HasVsync later tells which one was
      // made.
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
      if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
      if (renderer == nullptr) {
        DebugLogf("display: no renderer for the window: %s", SDL_GetError());
        failed = true;
        return false;
      }
    }
    return true;
  }

  bool Prepare(SDL_Window* window, const Surface& screen) {
    if (!Open(window)) return false;
    // The texture is reused while the size and format match, and rebuilt whenever the screen
    // changes.
    if (texture != nullptr && width == screen.Width() && height == screen.Height() &&
        format == screen.Format()) {
      return true;
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
    width = screen.Width();
    height = screen.Height();
    format = screen.Format();
    const uint32_t sdlFormat =
        format == PixelFormat::XRGB1555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    texture = SDL_CreateTexture(renderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
      DebugLogf("display: no screen texture: %s", SDL_GetError());
      failed = true;
      return false;
    }
    // The logical size lets SDL scale the image to the window while keeping its shape.
    SDL_RenderSetLogicalSize(renderer, width, height);
    return true;
  }

  // This is false with no renderer or a failed query, so UpdateWindow then paces itself.
  bool HasVsync() const {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  void Show(SDL_Window* window, const Surface& screen) {
    if (!Prepare(window, screen)) return;
    // The surface's own pitch is passed, so the row padding is skipped.
    SDL_UpdateTexture(texture, nullptr, screen.Bits(), screen.Pitch());
    // Clearing to black fills the bars that the scaled image leaves.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

PixelFormatDesc DescOf(PixelFormat format) {
  // A depth format is described as a z-buffer whose depth mask sits in the green field; every
  // other format becomes a 16-bit RGB description from MasksOf.
  if (format == PixelFormat::Depth16) {
    PixelFormatDesc d;
    d.flags = DDPF_ZBUFFER;
    d.bitCount = 16;
    d.green = 0xFFFF;  // the depth bits
    return d;
  }
  const PixelMasks m = MasksOf(format);
  return RgbDesc(16, m.red, m.green, m.blue, m.alpha);
}

std::optional<PixelFormat> FormatOf(const PixelFormatDesc& desc) {
  // The flags must be exactly DDPF_ZBUFFER; a stencil or any other extra flag falls through to the
  // RGB test and fails there.
  if (desc.flags == DDPF_ZBUFFER && desc.bitCount == 16) return PixelFormat::Depth16;
  if ((desc.flags & DDPF_RGB) == 0 || desc.bitCount != 16 || (desc.flags & DDPF_FOURCC) != 0) {
    return std::nullopt;
  }
  for (PixelFormat f :
       {PixelFormat::RGB565, PixelFormat::XRGB1555, PixelFormat::ARGB1555, PixelFormat::ARGB4444}) {
    const PixelMasks m = MasksOf(f);
    if (desc.red == m.red && desc.green == m.green && desc.blue == m.blue &&
        ((desc.flags & DDPF_ALPHAPIXELS) != 0 ? desc.alpha : 0u) == m.alpha) {
      return f;
    }
  }
  return std::nullopt;
}

void SetDesktopFormat(DesktopFormat format) { g_desktopFormat = format; }

// Injecting the same step again replaces its earlier result.
void InjectDisplayFault(DisplayStep step, Result result) { g_faults[step] = result; }
void ClearDisplayFaults() { g_faults.clear(); }

const PresentedFrame& LastPresentedFrame() { return g_presented; }
void KeepPresentedFrames(bool keep) { g_keepPresented = keep; }
bool PresentedFramesKept() { return g_keepPresented; }

void RecordPresentedRgb(int width, int height, std::vector<uint8_t> rgb) {
  g_presented.width = width;
  g_presented.height = height;
  // The 16-bit pixels are cleared so that only the rgb bytes describe this frame. The format field
  // keeps its last value.
  g_presented.pixels.clear();
  g_presented.rgb = std::move(rgb);
  ++g_presented.count;
}

Result Display::Create(const Guid* driver, std::shared_ptr<Display>* out) {
  // The output is reset first, so any failure leaves it null.
  out->reset();
  if (const Result r = Fault(DisplayStep::Create); Failed(r)) return r;
  // One display: the primary one, named by no GUID or the zero GUID that
  // the settings store for it.
  if (driver != nullptr && *driver != Guid{}) return DDERR_NOTFOUND;
  // The constructor is private, so make_shared cannot reach it.
  out->reset(new Display());
  return S_OK;
}

Display::~Display() {
  // The renderer and texture are released first, then the window is restored if a mode was set,
  // then the pointer is released.
  m_presenter.reset();
  if (m_setMode) LeaveFullScreen();
  if (m_exclusive) SetMouseFullScreen(false);
}

Result Display::SetCooperativeLevel(WindowHandle window, uint32_t level) {
  if (const Result r = Fault(DisplayStep::CooperativeLevel); Failed(r)) return r;
  // A normal level leaves full screen and forgets the mode, so CurrentMode reports the desktop
  // again.
  if ((level & DDSCL_NORMAL) != 0 && m_setMode) {
    LeaveFullScreen();
    m_setMode.reset();
  }
  // The presenter's renderer belongs to the old window.
  if (window != m_window) m_presenter.reset();
  m_window = window;
  // The exclusive flag follows the FULLSCREEN bit on every call, and the mouse is told each time.
  m_exclusive = (level & DDSCL_FULLSCREEN) != 0;
  SetMouseFullScreen(m_exclusive);
  return S_OK;
}

Result Display::QueryDirect3D() {
  if (const Result r = Fault(DisplayStep::QueryDirect3D); Failed(r)) return r;
  // This flag gates FindDevice, which otherwise gives DDERR_INVALIDOBJECT.
  m_direct3D = true;
  return S_OK;
}

std::vector<DeviceInfo> Display::EnumDevices() {
  DeviceDesc hardware;
  hardware.colorModel = 1;
  hardware.rasterCaps = Device3D::RasterCaps();
  hardware.renderBitDepths = kRenders16Bit;
  hardware.alphaCmpCaps = D3DPCMPCAPS_ALL;
  // The non-zero colour model marks the hardware description. The software description is all
  // zero.
  return {DeviceInfo{kRasterizerGuid, "Selvarin Rasterizer", hardware, DeviceDesc{}}};
}

Result Display::FindDevice(const Guid& device, DeviceDesc* hardware, DeviceDesc* software) {
  if (const Result r = Fault(DisplayStep::FindDevice); Failed(r)) return r;
  if (!m_direct3D) return DDERR_INVALIDOBJECT;
  for (const DeviceInfo& info : EnumDevices()) {
    if (info.guid == device) {
      *hardware = info.hardware;
      *software = info.software;
      return S_OK;
    }
  }
  return DDERR_NOTFOUND;
}

std::vector<PixelFormatDesc> Display::EnumZBufferFormats(const Guid& device) const {
  // Only the rasterizer has a depth format; any other GUID gets an empty list.
  if (device != kRasterizerGuid) return {};
  return {DescOf(PixelFormat::Depth16)};
}

std::vector<PixelFormatDesc> Display::EnumTextureFormats() const {
  return {DescOf(PixelFormat::RGB565), DescOf(PixelFormat::XRGB1555), DescOf(PixelFormat::ARGB1555),
          DescOf(PixelFormat::ARGB4444)};
}

std::vector<DisplayMode> Display::EnumDisplayModes() const {
  // Four sizes times three depths make twelve modes, all at 60 Hz, listed size by size.
  static constexpr int kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  std::vector<DisplayMode> modes;
  for (const auto& size : kSizes) {
    for (int bits : {8, 16, 32}) {
      modes.push_back(DisplayMode{size[0], size[1], bits, 60, DescOfBitCount(bits)});
    }
  }
  return modes;
}

DisplayMode Display::CurrentMode() const {
  // While full screen, the set mode is reported, with the refresh rate that was asked for.
  if (m_setMode) return *m_setMode;
  DisplayMode mode;
  GetScreenSize(&mode.width, &mode.height);
  mode.format = DescOfDesktop(g_desktopFormat);
  mode.bitCount = static_cast<int>(mode.format.bitCount);
  mode.refreshRate = 60;
  return mode;
}

// The physical format of the screen's surfaces; on a desktop that is not
// 16-bit the game still draws 5-6-5.
PixelFormat Display::ScreenFormat() const {
  // Only an XRGB1555 desktop keeps its format. Formats that FormatOf can't map, such as the 8- and
  // 32-bit ones, give RGB565.
  return FormatOf(CurrentMode().format) == PixelFormat::XRGB1555 ? PixelFormat::XRGB1555
                                                                 : PixelFormat::RGB565;
}

Result Display::GetDisplayMode(DisplayMode* out) {
  if (const Result r = Fault(DisplayStep::GetDisplayMode); Failed(r)) return r;
  *out = CurrentMode();
  return S_OK;
}

Result Display::SetDisplayMode(int width, int height, int bitCount, int refreshRate,
                               uint32_t flags) {
  if (const Result r = Fault(DisplayStep::SetDisplayMode); Failed(r)) return r;
  for (const DisplayMode& mode : EnumDisplayModes()) {
    // Refresh rate and flags are not matched. For example, asking for 800x600x16 at 75 Hz succeeds
    // and reports 75.
    if (mode.width != width || mode.height != height || mode.bitCount != bitCount) continue;
    m_setMode = mode;
    m_setMode->refreshRate = refreshRate;
    // Every existing surface is lost before the switch, so UpdateWindow returns DDERR_SURFACELOST
    // until a new primary is made.
    LoseSurfaces();
    EnterFullScreen();
    return S_OK;
  }
  return DDERR_INVALIDMODE;
}

// Where no window manager answers SDL's full-screen request (a bare X
// server), the window would keep its size while SDL draws for the whole
// desktop: the picture enlarged and cut. Laid over the display first, the
// window shows the whole picture either way; its renderer comes first, as
// making it may remake the window where it stood.
void Display::EnterFullScreen() {
  SDL_Window* window = SdlWindowOf(m_window);
  // A handle with no SDL window gets the mode but no window changes.
  if (window == nullptr) return;
  if (!IsHeadless()) {
    if (m_presenter == nullptr) m_presenter = std::make_unique<Presenter>();
    m_presenter->Open(window);
  }
  // The place is saved only once, so a second mode change keeps the place from before the first,
  // and LeaveFullScreen returns there.
  if (!m_windowed) {
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    m_windowed = place;
  }
  SDL_Rect bounds;
  const int index = SDL_GetWindowDisplayIndex(window);
  // Without the display's index or bounds, the window stays where it is and only the full-screen
  // request is made.
  if (index >= 0 && SDL_GetDisplayBounds(index, &bounds) == 0) {
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  // A refusal is only logged; SetDisplayMode still returns S_OK.
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    DebugLogf("display: full screen refused: %s", SDL_GetError());
  }
}

void Display::LeaveFullScreen() {
  SDL_Window* window = SdlWindowOf(m_window);
  if (window != nullptr) {
    SDL_SetWindowFullscreen(window, 0);
    if (m_windowed) {
      SDL_SetWindowSize(window, m_windowed->width, m_windowed->height);
      SDL_SetWindowPosition(window, m_windowed->x, m_windowed->y);
    }
  }
  // The saved place is dropped even when there is no window.
  m_windowed.reset();
}

std::shared_ptr<Surface> Display::MakeSurface(int width, int height, PixelFormat format) {
  auto surface = std::make_shared<Surface>(width, height, format, DisplayPitch(width));
  // Sweeping out the dead on every call would make a sprite of many small
  // images quadratic to load; sweeping once the list has doubled keeps each
  // call constant on average.
  if (m_surfaces.size() >= m_sweepAt) {
    std::erase_if(m_surfaces, [](const std::weak_ptr<Surface>& s) { return s.expired(); });
    // For example, the first sweep comes at 64 entries. If 40 survive it, the next comes at 80; if
    // 10 survive, at 64.
    m_sweepAt = std::max(2 * m_surfaces.size(), kFirstSweep);
  }
  m_surfaces.push_back(surface);
  return surface;
}

std::shared_ptr<Surface> Display::Attached(const Surface& parent, PixelFormat format) const {
  for (const Attachment& a : m_attachments) {
    // The parent is matched by address, and the format tells a back buffer from a depth buffer.
    // The first match wins.
    if (a.parent.lock().get() == &parent && a.child->Format() == format) return a.child;
  }
  return nullptr;
}

Result Display::CreateSurface(const SurfaceDesc& desc, std::shared_ptr<Surface>* out) {
  out->reset();
  // Dropping the entries whose parent has died also frees the children they hold.
  std::erase_if(m_attachments, [](const Attachment& a) { return a.parent.expired(); });
  if ((desc.caps & DDSCAPS_PRIMARYSURFACE) != 0) {
    if (const Result r = Fault(DisplayStep::PrimarySurface); Failed(r)) return r;
    int width = 0, height = 0;
    // The primary takes the set mode's size or the window's client area. A zero area gives
    // DDERR_INVALIDPARAMS.
    if (m_setMode) {
      width = m_setMode->width;
      height = m_setMode->height;
    } else {
      GetClientSize(m_window, &width, &height);
    }
    if (width <= 0 || height <= 0) return DDERR_INVALIDPARAMS;
    auto primary = MakeSurface(width, height, ScreenFormat());
    // One back buffer is made for any count above zero, and only with DDSCAPS_FLIP. It has the
    // primary's format, which is how GetAttachedBackBuffer finds it.
    if (desc.backBufferCount > 0 && (desc.caps & DDSCAPS_FLIP) != 0) {
      m_attachments.push_back(Attachment{primary, MakeSurface(width, height, ScreenFormat())});
    }
    // The primary is held weakly, so UpdateWindow fails once the game drops it.
    m_primary = primary;
    *out = primary;
    return S_OK;
  }
  DisplayStep step = DisplayStep::OffscreenSurface;
  // A depth cap is checked before a texture cap, which is checked before a 3-D device cap. With
  // none of them the step is OffscreenSurface.
  if ((desc.caps & DDSCAPS_ZBUFFER) != 0) {
    step = DisplayStep::DepthSurface;
  } else if ((desc.caps & DDSCAPS_TEXTURE) != 0) {
    step = DisplayStep::TextureSurface;
  } else if ((desc.caps & DDSCAPS_3DDEVICE) != 0) {
    step = DisplayStep::BackBuffer;
  }
  if (const Result r = Fault(step); Failed(r)) return r;
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSurfaceSide ||
      desc.height > kMaxSurfaceSide) {
    return DDERR_INVALIDPARAMS;
  }
  const std::optional<PixelFormat> format =
      desc.format ? FormatOf(*desc.format) : std::optional<PixelFormat>(ScreenFormat());
  const bool wantsDepth = step == DisplayStep::DepthSurface;
  if (!format || (*format == PixelFormat::Depth16) != wantsDepth) return DDERR_INVALIDPIXELFORMAT;
  *out = MakeSurface(desc.width, desc.height, *format);
  return S_OK;
}

Result Display::GetAttachedBackBuffer(const Surface& primary, std::shared_ptr<Surface>* out) {
  out->reset();
  if (const Result r = Fault(DisplayStep::BackBuffer); Failed(r)) return r;
  *out = Attached(primary, primary.Format());
  return *out != nullptr ? S_OK : DDERR_NOTFOUND;
}

Result Display::DescribeSurface(const Surface& surface, PixelFormatDesc* out) {
  if (const Result r = Fault(DisplayStep::DescribeSurface); Failed(r)) return r;
  *out = m_primary.lock().get() == &surface ? CurrentMode().format : DescOf(surface.Format());
  return S_OK;
}

Result Display::SetClipper(Surface& surface, WindowHandle window) {
  if (const Result r = Fault(DisplayStep::Clipper); Failed(r)) return r;
  surface.SetClipWindow(window);
  return S_OK;
}

Result Display::AttachDepth(Surface& target, const std::shared_ptr<Surface>& depth) {
  if (const Result r = Fault(DisplayStep::AttachDepth); Failed(r)) return r;
  // The depth surface must be Depth16 and at least as large as the target on both sides.
  if (depth == nullptr || depth->Format() != PixelFormat::Depth16 ||
      depth->Width() < target.Width() || depth->Height() < target.Height()) {
    return DDERR_INVALIDPARAMS;
  }
  // The target must be a live surface made by this display. Attaching twice adds two entries, and
  // Attached returns the first.
  for (const auto& s : m_surfaces) {
    if (s.lock().get() == &target) {
      m_attachments.push_back(Attachment{s, depth});
      return S_OK;
    }
  }
  return DDERR_INVALIDOBJECT;
}

Result Display::CreateDevice(const Guid& device, const std::shared_ptr<Surface>& target,
                             std::shared_ptr<Device3D>* out) {
  out->reset();
  if (const Result r = Fault(DisplayStep::CreateDevice); Failed(r)) return r;
  if (device != kRasterizerGuid) return DDERR_NOTFOUND;
  if (target == nullptr ||
      (target->Format() != PixelFormat::RGB565 && target->Format() != PixelFormat::XRGB1555)) {
    return DDERR_INVALIDPIXELFORMAT;
  }
  // The device holds its surfaces as long as anyone holds the device.
  struct Holder {
    std::shared_ptr<Surface> target, depth;
    Device3D device;
    Holder(std::shared_ptr<Surface> t, std::shared_ptr<Surface> d)
        : target(std::move(t)), depth(std::move(d)), device(*target, depth.get()) {}
  };
  // With no depth attached, the device gets a null depth pointer.
  auto holder = std::make_shared<Holder>(target, Attached(*target, PixelFormat::Depth16));
  *out = std::shared_ptr<Device3D>(holder, &holder->device);
  return S_OK;
}

Result Display::CreateViewport(Device3D& device, const Viewport& viewport) {
  if (const Result r = Fault(DisplayStep::Viewport); Failed(r)) return r;
  return device.SetViewport(viewport);
}

Result Display::UpdateWindow() {
  const std::shared_ptr<Surface> screen = m_primary.lock();
  if (screen == nullptr) return DDERR_INVALIDOBJECT;
  if (screen->IsLost()) return DDERR_SURFACELOST;
  // The frame is recorded before it is shown, and also when headless, so tests can read it either
  // way.
  RecordFrame(*screen);
  if (m_window == nullptr || IsHeadless()) {
    WaitForRefresh(kDefaultRefreshHz);
    return S_OK;
  }
  if (m_presenter == nullptr) m_presenter = std::make_unique<Presenter>();
  SDL_Window* window = SdlWindowOf(m_window);
  m_presenter->Show(window, *screen);
  // Without vsync, presents are paced to the display's own refresh rate.
  if (!m_presenter->HasVsync()) WaitForRefresh(RefreshRateOf(window));
  return S_OK;
}

int Display::RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window);
  // An unknown display or a zero rate falls back to 60 Hz.
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0) {
    return kDefaultRefreshHz;
  }
  return mode.refresh_rate;
}

// The original's flip waited for the vertical blank; without a synchronised
// renderer, presents keep one refresh interval apart, so screens that draw
// every pass run at the display's pace rather than the machine's.
void Display::WaitForRefresh(int refreshHz) {
  using Clock = std::chrono::steady_clock;
  if (PresentWaitOff()) return;
  // For example, 60 Hz gives an interval of about 16.67 ms.
  const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / refreshHz;
  const Clock::time_point now = Clock::now();
  const Clock::time_point due = m_lastPresent + interval;
  if (now < due) {
    std::this_thread::sleep_until(due);
    // Advancing by the due time rather than the wake time keeps the pace from drifting by each
    // sleep's overshoot.
    m_lastPresent = due;
  } else {
    // A late frame restarts the schedule from now, so it is not followed by a burst of unpaced
    // presents. The epoch start means the first call never sleeps.
    m_lastPresent = now;
  }
}

void Display::LoseSurfaces() {
  for (const auto& s : m_surfaces) {
    // Surfaces that have already been freed are skipped.
    if (auto surface = s.lock()) surface->MarkLost();
  }
}

}  // namespace platform
