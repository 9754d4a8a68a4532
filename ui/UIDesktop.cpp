/*
 * Holds the top of the UI tree and the screen's pop-up overlays, and registers itself as
 * g_pCurrentDesktop on construction. Mouse events from TakeMouse go only to the capture widget
 * when one is set, and otherwise to every child. The modal stack is driven through
 * g_pCurrentDesktop by PushModal, PopModal, RemoveModal and ShowModal. It keeps m_capture equal to
 * its newest entry, or null when empty. Notify records codes 0 to 2 as the last choice and passes
 * every code to all children.
 */
#include "ui/UIDesktop.h"

#include <algorithm>
#include <array>

#include "engine/Controller.h"
#include "engine/Mouse.h"
#include "render/RC.h"

UIDesktop* g_pCurrentDesktop = nullptr;

// The desktop built last becomes the current one.
UIDesktop::UIDesktop() { g_pCurrentDesktop = this; }

// The members (the overlays) go after this body, the tree with the base.
UIDesktop::~UIDesktop() {
  m_modalStack.clear();
  m_capture = nullptr;
  // Cleared only if still current, so a newer desktop is kept.
  if (g_pCurrentDesktop == this) g_pCurrentDesktop = nullptr;
}

template <class Op>
void UIDesktop::Route(Op op) {
  // A capture widget takes the event alone, and its siblings never see it.
  if (m_capture != nullptr) {
    op(*m_capture);
    return;
  }
  for (UIObject* child : m_children) op(*child);
}

void UIDesktop::DrawLocked(CRC* rc) {
  for (UIObject* child : m_children) child->DrawLocked(rc);
}
void UIDesktop::Draw(CRC* rc) {
  for (UIObject* child : m_children) child->Draw(rc);
}
void UIDesktop::OnLButtonDown() {
  Route([](UIObject& w) { w.OnLButtonDown(); });
}
void UIDesktop::OnRButtonDown() {
  Route([](UIObject& w) { w.OnRButtonDown(); });
}
void UIDesktop::OnLButtonUp() {
  Route([](UIObject& w) { w.OnLButtonUp(); });
}
void UIDesktop::OnRButtonUp() {
  Route([](UIObject& w) { w.OnRButtonUp(); });
}
void UIDesktop::OnMouseMove() {
  Route([](UIObject& w) { w.OnMouseMove(); });
}
void UIDesktop::OnWheel() {
  Route([](UIObject& w) { w.OnWheel(); });
}

void UIDesktop::Notify(UIObject* sender, int code, int a, int b) {
  if (code >= 0 && code <= 2) m_lastChoice = code;
  for (UIObject* child : m_children) child->Notify(sender, code, a, b);
}

bool UIDesktop::HasPopupLayers() const {
  return m_popupMenu.IsShown() || m_playerMenu.IsShown() || m_tacticsMenu.IsShown() || m_messageBox.IsShown();
}

// The grid's sheet, then the icons of the pop-up menu, the picker and the
// grid, then the texts, the message box on top. The sheet goes first so
// that the grid hides the page under it and its icons lie on the sheet.
void UIDesktop::DrawPopupLayers(CRC* rc) {
  if (rc == nullptr) return;
  if (m_tacticsMenu.IsShown() && rc->LockBackBuffer()) {
    m_tacticsMenu.DrawLocked(rc);
    rc->UnlockBackBuffer();
  }
  const std::array<UIObject*, 4> layers = {&m_popupMenu, &m_playerMenu, &m_tacticsMenu, &m_messageBox};
  if (rc->BeginScene()) {
    for (UIObject* w : layers) w->Draw(rc);
    rc->EndScene();
  }
  const std::array<UIObject*, 3> texts = {&m_popupMenu, &m_playerMenu, &m_messageBox};
  if (rc->LockBackBuffer()) {
    for (UIObject* w : texts) w->DrawLocked(rc);
    rc->UnlockBackBuffer();
  }
}

void UIDesktop::TakeMouse(const CMouse& mouse) {
  // The move goes first, then left press and release, right press and release, and the wheel last,
  // each only in its state.
  OnMouseMove();
  if (mouse.m_mouseButtons[0] == kStatePressed) OnLButtonDown();
  if (mouse.m_mouseButtons[0] == kStateReleased) OnLButtonUp();
  if (mouse.m_mouseButtons[1] == kStatePressed) OnRButtonDown();
  if (mouse.m_mouseButtons[1] == kStateReleased) OnRButtonUp();
  if (mouse.m_wheel != 0) OnWheel();
}

int UIDesktop::PushModal(UIObject* w) {
  UIDesktop* d = g_pCurrentDesktop;
  if (d == nullptr) return 0;
  d->m_capture = w;
  d->m_modalStack.push_back(w);
  // Returns the new depth, or 0 when there is no desktop.
  return static_cast<int>(d->m_modalStack.size());
}

void UIDesktop::PopModal() {
  UIDesktop* d = g_pCurrentDesktop;
  if (d == nullptr) return;
  if (!d->m_modalStack.empty()) d->m_modalStack.pop_back();
  // Capture falls back to the entry below, or to none.
  d->m_capture = d->m_modalStack.empty() ? nullptr : d->m_modalStack.back();
}

void UIDesktop::RemoveModal(UIObject* w) {
  UIDesktop* d = g_pCurrentDesktop;
  if (d == nullptr) return;
  std::deque<UIObject*>& stack = d->m_modalStack;
  const auto newest = std::find(stack.rbegin(), stack.rend(), w);
  // Removes only the newest copy of w: with [a, b, a], removing a leaves [a, b] and capture b.
  // std::next(...).base() turns the reverse iterator into the forward one for the same element.
  if (newest != stack.rend()) stack.erase(std::next(newest).base());
  d->m_capture = stack.empty() ? nullptr : stack.back();
}

void UIDesktop::ShowModal(UIObject* w, int32_t& shown, int show) {
  // Asking for the state already held does nothing, so repeated shows never push a widget twice.
  if ((show != 0) == (shown != 0)) return;
  shown = show != 0 ? 1 : 0;
  if (shown != 0) {
    PushModal(w);
  } else {
    RemoveModal(w);
  }
}

void UIDesktop::Close() {
  if (g_pCurrentDesktop != nullptr) g_pCurrentDesktop->m_open = 0;
}
