#include "platform/Mouse.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/DebugLog.h"
#include "platform/InputScript.h"
#include "platform/SdlEvents.h"

struct platform::MouseDevice {
  size_t capacity = 0;
  bool acquired = false;
  std::deque<MouseRecord> records;
  // The game's cursor once it has taken the records read so far, and the
  // view that holds it.
  bool cursorPlaced = false;
  int32_t cursorX = 0, cursorY = 0;
  int32_t viewWidth = 0, viewHeight = 0;
  // The system's pointer in the view, while it is free in a window and the
  // system has said where it is.
  bool pointerKnown = false;
  int32_t pointerX = 0, pointerY = 0;
  uint32_t windowId = 0;
};

namespace platform {
namespace {

MouseDevice* g_mouse = nullptr;  // the system has one mouse
bool g_fullScreen = false;
bool g_captureAsked = false;

// Scripted values are bounded so that sums of a buffer's worth stay in range.
constexpr long kScriptLimit = 1000000;

int32_t AddSaturated(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

void SetCapture(bool on) {
  g_captureAsked = on;
  // A captured pointer is hidden and held: where the system shows it no
  // longer tells where the game's cursor belongs.
  if (on && g_mouse != nullptr) g_mouse->pointerKnown = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // Drivers without relative motion (the headless one) still report deltas.
  if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0) {
    DebugLogf("mouse capture unavailable: %s", SDL_GetError());
  }
}

// Exclusive use of the pointer fits a full-screen game only; in a window the
// player's pointer must move in and out freely.
void UpdateCapture() {
  const bool wanted = g_fullScreen && g_mouse != nullptr && g_mouse->acquired;
  if (wanted != g_captureAsked) SetCapture(wanted);
}

// Positions outside the view (a drag leaving the window) count as its edge,
// where the game's cursor stops too.
void ClampToView(const MouseDevice& device, uint32_t windowId, int* x, int* y) {
  int width = 0, height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_RenderGetLogicalSize(renderer, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window, &width, &height);
  }
  if (device.viewWidth > 0 && (width <= 0 || device.viewWidth < width)) width = device.viewWidth;
  if (device.viewHeight > 0 && (height <= 0 || device.viewHeight < height)) height = device.viewHeight;
  if (width > 0) *x = std::clamp(*x, 0, width - 1);
  if (height > 0) *y = std::clamp(*y, 0, height - 1);
}

// Whether the game's cursor is to stand where the system's pointer is.
bool FollowsPointer(const MouseDevice& device) {
  return device.acquired && !g_captureAsked && device.cursorPlaced && device.pointerKnown;
}

// Queues the step that takes the game's cursor, once every waiting record
// is read, to the pointer. Records lost on the way (a full buffer, records
// dropped, motion while unacquired) are made up here.
void CatchUp(MouseDevice& device) {
  if (!FollowsPointer(device)) return;
  int64_t x = device.cursorX, y = device.cursorY;
  for (const MouseRecord& r : device.records) {
    if (r.object == MOUSE_X) x += r.value;
    if (r.object == MOUSE_Y) y += r.value;
  }
  const int64_t dx = device.pointerX - x, dy = device.pointerY - y;
  if (dx != 0) QueueMouseRecord(MOUSE_X, static_cast<int32_t>(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)));
  if (dy != 0) QueueMouseRecord(MOUSE_Y, static_cast<int32_t>(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX)));
}

void PointerAt(uint32_t windowId, int x, int y) {
  if (g_mouse == nullptr || g_captureAsked) return;
  ClampToView(*g_mouse, windowId, &x, &y);
  g_mouse->pointerKnown = true;
  g_mouse->pointerX = x;
  g_mouse->pointerY = y;
  g_mouse->windowId = windowId;
}

void QueueMotion(const SDL_MouseMotionEvent& motion) {
  if (g_mouse == nullptr) return;
  if (g_captureAsked || !g_mouse->cursorPlaced) {
    // Until the game has placed its cursor, SDL's own step.
    if (motion.xrel != 0) QueueMouseRecord(MOUSE_X, motion.xrel);
    if (motion.yrel != 0) QueueMouseRecord(MOUSE_Y, motion.yrel);
    PointerAt(motion.windowID, motion.x, motion.y);
    return;
  }
  PointerAt(motion.windowID, motion.x, motion.y);
  CatchUp(*g_mouse);
}

// A window moved under a still pointer (placed by the window manager, or
// moved by keys) changes where the pointer is in the view, and no motion
// tells it.
void WindowMoved(const SDL_WindowEvent& moved) {
  if (g_mouse == nullptr || !g_mouse->pointerKnown || moved.windowID != g_mouse->windowId) return;
  SDL_Window* window = SDL_GetWindowFromID(moved.windowID);
  if (window == nullptr) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetGlobalMouseState(&x, &y);
  x -= moved.data1;
  y -= moved.data2;
  SDL_GetWindowSize(window, &width, &height);
  // Away from the window the pointer stays where it was last seen.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  int viewX = x, viewY = y;
  int logicalWidth = 0, logicalHeight = 0;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (renderer != nullptr) SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  if (logicalWidth > 0 && logicalHeight > 0) {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, x, y, &lx, &ly);
    viewX = static_cast<int>(lx);
    viewY = static_cast<int>(ly);
  }
  PointerAt(moved.windowID, viewX, viewY);
}

void QueueButton(const SDL_MouseButtonEvent& button, bool down) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
  // The press is where the pointer is: the cursor gets there first.
  PointerAt(button.windowID, button.x, button.y);
  if (g_mouse != nullptr) CatchUp(*g_mouse);
  QueueMouseRecord(button.button == SDL_BUTTON_LEFT ? MOUSE_LEFT : MOUSE_RIGHT, down ? MOUSE_BUTTON_DOWN : 0);
}

bool ParseScriptNumber(const std::string& text, long* out) {
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && *out >= -kScriptLimit && *out <= kScriptLimit;
}

bool QueueScriptedMouse(const std::vector<std::string>& a) {
  long x = 0, y = 0;
  if (a.size() == 3 && a[0] == "move" && ParseScriptNumber(a[1], &x) &&
      ParseScriptNumber(a[2], &y)) {
    // A scripted step moves the game's cursor alone: the system's pointer
    // stays where it is and leads again from its next own motion.
    if (g_mouse != nullptr) g_mouse->pointerKnown = false;
    if (x != 0) QueueMouseRecord(MOUSE_X, static_cast<int32_t>(x));
    if (y != 0) QueueMouseRecord(MOUSE_Y, static_cast<int32_t>(y));
    return true;
  }
  if (a.size() == 2 && a[0] == "wheel" && ParseScriptNumber(a[1], &x) && x != 0) {
    QueueMouseRecord(MOUSE_WHEEL, static_cast<int32_t>(x) * MOUSE_WHEEL_NOTCH);
    return true;
  }
  if (a.size() == 2 && (a[0] == "left" || a[0] == "right") && (a[1] == "down" || a[1] == "up")) {
    QueueMouseRecord(a[0] == "left" ? MOUSE_LEFT : MOUSE_RIGHT, a[1] == "down" ? MOUSE_BUTTON_DOWN : 0);
    return true;
  }
  return false;
}

bool HandleScriptedEvent(const ScriptedEvent& event) {
  if (event.kind != "mouse") return false;
  if (!QueueScriptedMouse(event.args)) {
    DebugLogf("input script: bad mouse event at pass %llu",
              static_cast<unsigned long long>(event.pass));
  }
  return true;
}

void OnSdlEvent(const SDL_Event& event) { TranslateMouseEvent(event); }

void ListenOnce() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  AddSdlEventObserver(OnSdlEvent);
  AddScriptedEventHandler(HandleScriptedEvent);
}

// The view's point in the window's own pixels (a renderer may scale the view).
void ViewToWindow(SDL_Window* window, int x, int y, int* wx, int* wy) {
  *wx = x;
  *wy = y;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  int width = 0, height = 0;
  if (renderer != nullptr) SDL_RenderGetLogicalSize(renderer, &width, &height);
  if (width <= 0 || height <= 0) return;
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), wx, wy);
}

}  // namespace

MouseDevice* OpenMouse(size_t bufferSize) {
  if (g_mouse != nullptr || bufferSize == 0) return nullptr;
  ListenOnce();
  g_mouse = new MouseDevice{};
  g_mouse->capacity = bufferSize;
  return g_mouse;
}

void CloseMouse(MouseDevice* device) {
  if (device == nullptr || device != g_mouse) return;
  AcquireMouse(device, false);
  delete g_mouse;
  g_mouse = nullptr;
}

void AcquireMouse(MouseDevice* device, bool acquire) {
  if (device == nullptr || device->acquired == acquire) return;
  device->acquired = acquire;
  if (!acquire) device->records.clear();
  UpdateCapture();
}

void SetMouseFullScreen(bool fullScreen) {
  g_fullScreen = fullScreen;
  UpdateCapture();
}

bool IsMouseCaptureAsked() { return g_captureAsked; }

void SetMousePosition(MouseDevice* device, int32_t x, int32_t y) {
  if (device == nullptr) return;
  device->cursorPlaced = true;
  device->cursorX = x;
  device->cursorY = y;
}

void SetMouseView(MouseDevice* device, int32_t width, int32_t height) {
  if (device == nullptr) return;
  device->viewWidth = width;
  device->viewHeight = height;
}

void MovePointerToCursor(MouseDevice* device) {
  if (device == nullptr || !FollowsPointer(*device)) return;
  int x = device->cursorX, y = device->cursorY;
  ClampToView(*device, device->windowId, &x, &y);
  device->pointerX = x;
  device->pointerY = y;
  SDL_Window* window = SDL_GetWindowFromID(device->windowId);
  if (window == nullptr) return;
  int wx = 0, wy = 0;
  ViewToWindow(window, x, y, &wx, &wy);
  SDL_WarpMouseInWindow(window, wx, wy);
}

void DropMouseRecords(MouseDevice* device) {
  if (device != nullptr) device->records.clear();
}

bool ReadMouseRecord(MouseDevice* device, MouseRecord* out) {
  if (device == nullptr || !device->acquired) return false;
  if (device->records.empty()) CatchUp(*device);
  if (device->records.empty()) return false;
  *out = device->records.front();
  device->records.pop_front();
  if (out->object == MOUSE_X) device->cursorX = AddSaturated(device->cursorX, out->value);
  if (out->object == MOUSE_Y) device->cursorY = AddSaturated(device->cursorY, out->value);
  return true;
}

void QueueMouseRecord(uint32_t object, int32_t value) {
  if (g_mouse == nullptr || !g_mouse->acquired || g_mouse->records.size() >= g_mouse->capacity) {
    return;
  }
  g_mouse->records.push_back(MouseRecord{object, value});
}

void TranslateMouseEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      QueueMotion(e.motion);
      break;
    case SDL_MOUSEWHEEL: {
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches != 0) QueueMouseRecord(MOUSE_WHEEL, notches * MOUSE_WHEEL_NOTCH);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      QueueButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MOVED) WindowMoved(e.window);
      break;
    default:
      break;
  }
}

}  // namespace platform
