/*
 * Presents a single SDL window to the program as a message-queue window. SDL events and scripted
 * input events are translated into messages on one FIFO queue, which the program takes with
 * PeekAppMessage or GetAppMessage and hands to the window procedure through DispatchAppMessage.
 * PollEvents begins each pass: it counts the pass, advances the clock, delivers that pass's
 * scripted events, then drains SDL. Every SDL event reaches the registered observers before
 * translation. While it exists, the window holds an application lock and, lazily, a renderer and
 * texture that show 24-bit images.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/AppLock.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Display.h"
#include "platform/InputScript.h"
#include "platform/Keys.h"
#include "platform/SdlEvents.h"

struct platform::WindowImpl {
  SDL_Window* sdl = nullptr;
  WindowProc proc = nullptr;
  // The application lock's descriptor, released when the window is destroyed.
  int lockFd = -1;
  // Tracks focus so that activation is not announced twice while the window is already active.
  bool focused = false;
  // What shows 24-bit images, made on first use.
  SDL_Renderer* imageRenderer = nullptr;
  SDL_Texture* imageTexture = nullptr;
  // The texture's size, used to tell when a new image needs a new texture.
  int imageWidth = 0, imageHeight = 0;
};

namespace platform {
namespace {

WindowImpl* g_window = nullptr;  // the program has one window
// Messages wait here oldest first. Destroying the window keeps only the WM_QUIT messages.
std::deque<Message> g_queue;
// Counts passes: one for each PollEvents and one for each scripted wait in GetAppMessage.
uint64_t g_pass = 0;
std::vector<SdlEventObserver> g_observers;

// Set in the lParam of keys posted while Alt is held. DefaultWindowProc tests it to turn Alt+F4
// into a close.
constexpr intptr_t kAltContext = intptr_t{1} << 29;

// The pointer as the window last saw it, in client coordinates; scripted
// button presses happen there.
int g_pointerX = 0, g_pointerY = 0;
// Every pointer message carries it as MK_LBUTTON in wParam.
bool g_leftDown = false;
bool g_captured = false;
CursorShape g_cursorShape = CursorShape::Arrow;

// Does nothing when video is already up. DestroyAppWindow shuts video down, so a later window
// initialises it again.
bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    DebugLogf("SDL video init failed: %s", SDL_GetError());
    return false;
  }
  return true;
}

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Messages are addressed to whichever window exists at posting time, or to null when there is
  // none.
  g_queue.push_back(Message{g_window, message, wParam, lParam});
}

// Activation of the application, then of the window, as the system sends them.
void PostActivation(uintptr_t wParam) {
  // Only the low 16 bits decide the application's activation. A minimise passes WA_INACTIVE with
  // bit 16 set, which still yields 0 here while WM_ACTIVATE gets the full value.
  Post(WM_ACTIVATEAPP, (wParam & 0xFFFF) != WA_INACTIVE ? 1 : 0, 0);
  Post(WM_ACTIVATE, wParam, 0);
}

void PostPointer(uint32_t message) {
  Post(message, g_leftDown ? MK_LBUTTON : 0, MakePointParam(g_pointerX, g_pointerY));
}

void PointerMoved(int x, int y) {
  g_pointerX = x;
  g_pointerY = y;
  PostPointer(WM_MOUSEMOVE);
}

void LeftButton(bool down) {
  g_leftDown = down;
  PostPointer(down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
}

void PostKey(int vk, bool down, bool alt) {
  // A key is a system key when Alt is held or when it is F10 or the menu key itself. Alt+F4 down,
  // for example, posts WM_SYSKEYDOWN with VK_F4 and kAltContext.
  const bool sys = alt || vk == VK_F10 || vk == VK_MENU;
  const uint32_t msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  Post(msg, static_cast<uintptr_t>(vk), alt ? kAltContext : 0);
}

void TranslateWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Post(WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (g_window != nullptr) g_window->focused = true;
      PostActivation(WA_ACTIVE);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (g_window != nullptr) g_window->focused = false;
      PostActivation(WA_INACTIVE);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      PostActivation(WA_INACTIVE | (1u << 16));
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // A restore is announced only if the window still has focus; otherwise a later focus gain
      // announces it.
      if (g_window != nullptr && g_window->focused) PostActivation(WA_ACTIVE);
      break;
    case SDL_WINDOWEVENT_MOVED:
      Post(WM_MOVE, 0, 0);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(WM_PAINT, 0, 0);
      break;
    default:
      break;
  }
}

void Translate(const SDL_Event& e) {
  // Observers see every event, including the ones translated to nothing below.
  for (SdlEventObserver observer : g_observers) observer(e);
  switch (e.type) {
    case SDL_QUIT:
      Post(WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
      if (vk != 0) PostKey(vk, e.type == SDL_KEYDOWN, (e.key.keysym.mod & KMOD_ALT) != 0);
      break;
    }
    case SDL_MOUSEMOTION:
      PointerMoved(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        // The press position is stored first, so the message carries it even when no motion came
        // before the press.
        g_pointerX = e.button.x;
        g_pointerY = e.button.y;
        LeftButton(e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

void DrainSdlEvents() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Translate(e);
}

bool ParseCoordinate(const std::string& text, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Accepts only whole text that fits 16 bits: "12x", "" and "40000" are all rejected.
  if (text.empty() || *end != '\0' || value < INT16_MIN || value > INT16_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

// "mouse at X Y" moves the window's pointer; "mouse left down|up" presses
// there, and also reaches the buffered mouse. True when the event is done.
bool DeliverScriptedPointer(const ScriptedEvent& ev) {
  // Returning false sends the event on, so mouse events other than "at" and "left" reach the
  // registered handlers through DeliverScriptedEvents.
  if (ev.args.empty()) return false;
  if (ev.args[0] == "at") {
    int x = 0, y = 0;
    if (ev.args.size() != 3 || !ParseCoordinate(ev.args[1], &x) || !ParseCoordinate(ev.args[2], &y)) {
      DebugLogf("input script: bad mouse position at pass %llu", static_cast<unsigned long long>(ev.pass));
      // A malformed position is logged and consumed, so it is not passed on.
      return true;
    }
    PointerMoved(x, y);
    return true;
  }
  if (ev.args.size() == 2 && ev.args[0] == "left" && (ev.args[1] == "down" || ev.args[1] == "up")) {
    LeftButton(ev.args[1] == "down");
    // The same press also goes to the other handlers, where the buffered mouse can queue it.
    DispatchScriptedEventToHandlers(ev);
    return true;
  }
  return false;
}

void DeliverScriptedEvents(uint64_t pass) {
  for (const ScriptedEvent& ev : TakeScriptedEvents(pass)) {
    // A mouse event that the pointer code did not consume matches none of the kinds below and
    // falls through to the handlers.
    if (ev.kind == "mouse" && DeliverScriptedPointer(ev)) continue;
    if (ev.kind == "close") {
      Post(WM_CLOSE, 0, 0);
    } else if (ev.kind == "key" && ev.args.size() == 2) {
      const int vk = ParseVirtualKeyName(ev.args[0]);
      const bool down = ev.args[1] == "down";
      // An unknown key name, or a state other than "down" or "up", is logged and skipped.
      if (vk == 0 || (!down && ev.args[1] != "up")) {
        DebugLogf("input script: bad key event at pass %llu", static_cast<unsigned long long>(pass));
        continue;
      }
      SetScriptedKey(vk, down);
      // Whether the key counts as an Alt key is taken from VK_MENU's state at delivery.
      PostKey(vk, down, GetKeyState(VK_MENU) != 0);
    } else if (ev.kind == "activate" && ev.args.size() == 1) {
      // Base 0 accepts decimal, hex with a 0x prefix and octal with a leading 0.
      PostActivation(static_cast<uintptr_t>(std::strtoul(ev.args[0].c_str(), nullptr, 0)));
    } else if (!DispatchScriptedEventToHandlers(ev)) {
      DebugLogf("input script: unknown event \"%s\"", ev.kind.c_str());
    }
  }
}

void FreeImagePresenter(WindowImpl& window) {
  // The texture is destroyed before the renderer that made it.
  if (window.imageTexture != nullptr) SDL_DestroyTexture(window.imageTexture);
  if (window.imageRenderer != nullptr) SDL_DestroyRenderer(window.imageRenderer);
  window.imageTexture = nullptr;
  window.imageRenderer = nullptr;
}

bool PrepareImagePresenter(WindowImpl& window, int width, int height) {
  if (window.imageRenderer == nullptr) {
    window.imageRenderer = SDL_CreateRenderer(window.sdl, -1, 0);
    if (window.imageRenderer == nullptr) {
      DebugLogf("window: no renderer for images: %s", SDL_GetError());
      return false;
    }
  }
  // The texture is reused while the size matches. After a failed creation the texture is null, so
  // the next call tries again.
  if (window.imageTexture != nullptr && window.imageWidth == width && window.imageHeight == height) return true;
  if (window.imageTexture != nullptr) SDL_DestroyTexture(window.imageTexture);
  window.imageTexture =
      SDL_CreateTexture(window.imageRenderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, width, height);
  window.imageWidth = width;
  window.imageHeight = height;
  if (window.imageTexture == nullptr) DebugLogf("window: no image texture: %s", SDL_GetError());
  return window.imageTexture != nullptr;
}

// The image as red, green, blue bytes without padding.
std::vector<uint8_t> RgbRows(const uint8_t* pixels, int width, int height, int stride) {
  // Swaps each pixel's bytes and drops row padding. A BGR pixel of 10, 20, 30 becomes 30, 20, 10,
  // and stride rather than width*3 steps between rows.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      out[0] = row[x * 3 + 2];
      out[1] = row[x * 3 + 1];
      out[2] = row[x * 3];
    }
  }
  return rgb;
}

}  // namespace

bool FindAppWindow(const std::string& className, const std::string& title) {
  // A window counts as found when its application lock is held.
  return AppLockIsHeld(className, title);
}

bool FindAppWindowOfClass(const std::string& className) { return AppLockOfClassIsHeld(className); }

WindowHandle CreateAppWindow(const WindowDesc& desc) {
  // Only one window can exist: a second call returns null.
  if (g_window != nullptr || !InitVideo()) return nullptr;
  int fd = -1;
  // The lock is taken before the window is made and released if making it fails.
  if (!TakeAppLock(desc.className, desc.title, &fd)) return nullptr;
  // The window starts hidden until ShowAppWindow is called.
  const uint32_t flags = SDL_WINDOW_HIDDEN | (desc.borderless ? uint32_t{SDL_WINDOW_BORDERLESS} : 0u);
  SDL_Window* sdl = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, desc.clientWidth,
                                     desc.clientHeight, flags);
  if (sdl == nullptr) {
    DebugLogf("SDL_CreateWindow failed: %s", SDL_GetError());
    ReleaseAppLock(fd);
    return nullptr;
  }
  g_window = new WindowImpl{sdl, desc.proc, fd, false};
  LoadInputScriptFromEnvironment();
  if (desc.proc != nullptr) {
    // A WM_CREATE result of -1 aborts creation, which also sends WM_DESTROY and frees everything.
    if (desc.proc(g_window, WM_CREATE, 0, 0) == -1) {
      DestroyAppWindow(g_window);
      return nullptr;
    }
    // WM_SIZE carries the client size packed like a point.
    desc.proc(g_window, WM_SIZE, 0, MakePointParam(desc.clientWidth, desc.clientHeight));
  }
  return g_window;
}

void DestroyAppWindow(WindowHandle window) {
  if (window == nullptr || window != g_window) return;
  // WM_DESTROY comes first, while the procedure can still use the window and its resources.
  if (window->proc != nullptr) window->proc(window, WM_DESTROY, 0, 0);
  if (g_captured) SetMouseCapture(window, false);
  FreeImagePresenter(*window);
  SDL_DestroyWindow(window->sdl);
  ReleaseAppLock(window->lockFd);
  delete window;
  g_window = nullptr;
  // Messages for the dead window are dropped, but a posted quit survives.
  std::erase_if(g_queue, [](const Message& m) { return m.message != WM_QUIT; });
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ShowAppWindow(WindowHandle window, int showCommand) {
  if (window == nullptr) return;
  // Showing activates at once, as the original system sends the activation
  // from inside its show call.
  switch (showCommand) {
    case SW_HIDE:
      SDL_HideWindow(window->sdl);
      break;
    case SW_SHOWMINIMIZED:
      SDL_MinimizeWindow(window->sdl);
      break;
    default: {
      // Only a real change of activation is sent: a window active already
      // (visible, not minimised) hears nothing, so a procedure may show its
      // window from its own activation handler.
      const uint32_t flags = SDL_GetWindowFlags(window->sdl);
      // Active means focused, shown and not minimised.
      const bool wasActive =
          window->focused && (flags & SDL_WINDOW_SHOWN) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
      SDL_ShowWindow(window->sdl);
      if (showCommand == SW_SHOWMAXIMIZED) SDL_RestoreWindow(window->sdl);
      window->focused = true;
      if (!wasActive && window->proc != nullptr) {
        // These activation messages are sent straight to the procedure, not queued.
        window->proc(window, WM_ACTIVATEAPP, 1, 0);
        window->proc(window, WM_ACTIVATE, WA_ACTIVE, 0);
      }
      break;
    }
  }
}

bool IsAppWindowMinimized(WindowHandle window) {
  return window != nullptr && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

bool IsActiveAppWindow(WindowHandle window) { return window != nullptr && window->focused; }

void GetClientOrigin(WindowHandle window, int* x, int* y) {
  *x = *y = 0;
  // Outputs are zeroed first, so a null window gives 0, 0.
  if (window != nullptr) SDL_GetWindowPosition(window->sdl, x, y);
}

void GetClientSize(WindowHandle window, int* width, int* height) {
  *width = *height = 0;
  if (window != nullptr) SDL_GetWindowSize(window->sdl, width, height);
}

SDL_Window* SdlWindowOf(WindowHandle window) { return window != nullptr ? window->sdl : nullptr; }

void ShowSystemCursor(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void FocusAppWindow(WindowHandle window) {
  if (window != nullptr) SDL_RaiseWindow(window->sdl);
}

void GetScreenSize(int* width, int* height) {
  *width = 640;
  *height = 480;
  SDL_DisplayMode mode;
  // Falls back to 640 by 480 when video or the mode query fails.
  if (InitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    *width = mode.w;
    *height = mode.h;
  }
}

void GetWorkArea(int* x, int* y, int* width, int* height) {
  SDL_Rect area;
  // An empty or unavailable usable area falls back to the whole screen at the origin.
  if (InitVideo() && SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0) {
    *x = area.x;
    *y = area.y;
    *width = area.w;
    *height = area.h;
    return;
  }
  *x = *y = 0;
  GetScreenSize(width, height);
}

void SetMouseCapture(WindowHandle window, bool capture) {
  // Capture can be on only with a window.
  g_captured = capture && window != nullptr;
  // Drivers without capture (the headless one) keep the state only.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_CaptureMouse(g_captured ? SDL_TRUE : SDL_FALSE) != 0) {
    DebugLogf("mouse capture: %s", SDL_GetError());
  }
}

bool IsMouseCaptured() { return g_captured; }

void SetCursorShape(CursorShape shape) {
  g_cursorShape = shape;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // One cursor is kept per shape, indexed by the enum value, and created the first time that shape
  // is set.
  static SDL_Cursor* cursors[2] = {};
  const auto index = static_cast<size_t>(shape);
  if (cursors[index] == nullptr) {
    cursors[index] =
        SDL_CreateSystemCursor(shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (cursors[index] != nullptr) SDL_SetCursor(cursors[index]);
}

CursorShape CurrentCursorShape() { return g_cursorShape; }

void ShowBgrImage(WindowHandle window, const uint8_t* pixels, int width, int height, int stride) {
  // Rejects a stride smaller than the row's bytes.
  if (window == nullptr || pixels == nullptr || width <= 0 || height <= 0 || stride < width * 3) return;
  if (PrepareImagePresenter(*window, width, height)) {
    SDL_UpdateTexture(window->imageTexture, nullptr, pixels, stride);
    SDL_RenderClear(window->imageRenderer);
    SDL_RenderCopy(window->imageRenderer, window->imageTexture, nullptr, nullptr);
    SDL_RenderPresent(window->imageRenderer);
  }
  // The frame is recorded even if the window could not show it. The RGB copy is made only while
  // presented frames are kept.
  RecordPresentedRgb(width, height,
                     PresentedFramesKept() ? RgbRows(pixels, width, height, stride) : std::vector<uint8_t>{});
}

void PollEvents() {
  // Order of a pass: count it, move the clock, deliver scripted input, then SDL's events.
  ++g_pass;
  ClockPassBegins();
  DeliverScriptedEvents(g_pass);
  DrainSdlEvents();
}

bool PeekAppMessage(Message* out) {
  // SDL is drained only when nothing is already waiting.
  if (g_queue.empty()) DrainSdlEvents();
  if (g_queue.empty()) return false;
  *out = g_queue.front();
  g_queue.pop_front();
  return true;
}

bool GetAppMessage(Message* out) {
  while (g_queue.empty()) {
    // Pending scripted events keep the run moving without SDL. With no window and no script,
    // nothing could arrive, so a quit is returned.
    if (HasPendingScriptedEvents()) {
      // A scripted run goes on while the program waits: each wait is a pass.
      ++g_pass;
      ClockPassBegins();
      DeliverScriptedEvents(g_pass);
      continue;
    }
    if (g_window == nullptr) {
      DebugLog("GetAppMessage: no window, nothing can arrive");
      *out = Message{nullptr, WM_QUIT, 0, 0};
      return false;
    }
    SDL_Event e;
    // Waits at most 100 ms at a time, so scripted events loaded meanwhile are noticed.
    if (SDL_WaitEventTimeout(&e, 100) != 0) Translate(e);
  }
  *out = g_queue.front();
  g_queue.pop_front();
  // A quit is removed from the queue and stored in out, and the result is false.
  return out->message != WM_QUIT;
}

bool HasAppMessage() {
  if (g_queue.empty()) DrainSdlEvents();
  return !g_queue.empty();
}

void PostAppMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  g_queue.push_back(Message{window, message, wParam, lParam});
}

void PostQuitMessage(int code) {
  // The exit code is kept sign-extended in wParam, so -1 survives the round trip.
  g_queue.push_back(Message{nullptr, WM_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(code)), 0});
}

intptr_t DispatchAppMessage(const Message& m) {
  // Messages without a window go to the current one. Without a procedure they get the default
  // handling.
  WindowHandle target = m.window != nullptr ? m.window : g_window;
  if (target != nullptr && target->proc != nullptr) {
    return target->proc(target, m.message, m.wParam, m.lParam);
  }
  return DefaultWindowProc(target, m.message, m.wParam, m.lParam);
}

intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Alt+F4 queues a close, and the close then destroys the window.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & kAltContext) != 0) {
    PostAppMessage(window, WM_CLOSE, 0, 0);
  }
  if (message == WM_CLOSE) DestroyAppWindow(window);
  return 0;
}

uint64_t PassCount() { return g_pass; }

void AddSdlEventObserver(SdlEventObserver observer) { g_observers.push_back(observer); }

}  // namespace platform
