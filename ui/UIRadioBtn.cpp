/*
 * Implements the radio buttons and the group box that keeps one of them marked. A click on a
 * button runs through the button's own Notify 14, which tells the group; the group clears every
 * mark and reports the choice upward. The group box draws nothing of its own and passes every
 * input event to all its buttons, each doing its own hit test.
 */
#include "ui/UIRadioBtn.h"

#include <algorithm>
#include <iterator>

#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "platform/DebugLog.h"
#include "render/RC.h"
#include "render/TextProbe.h"

namespace {
namespace uiradiobtn {

constexpr int kWidth = 60;
constexpr int kHeight = 20;
constexpr int kMarkAction = 4;
constexpr int kLabelDx = 20;  // the label stands this far right of the mark
constexpr int kSpacing = 90;

}  // namespace uiradiobtn
}  // namespace

// Example: x0 280, x1 590, five columns, last label 40 wide: room = 590 - 20 - 40 - 280 = 250, and
// 250 / 4 = 62 is used instead of the usual 90.
int RadioRowSpacing(int x0, int x1, int columns, int lastLabelWidth) {
  if (columns < 2) return uiradiobtn::kSpacing;
  const int room = x1 - uiradiobtn::kLabelDx - lastLabelWidth - x0;
  return std::min(uiradiobtn::kSpacing, room / (columns - 1));
}

// Example: usual 500, x1 590, label 80 wide: 590 - 20 - 80 = 490, so the button moves left to 490.
int RadioFittedX(int usual, int x1, int labelWidth) {
  return std::min(usual, x1 - uiradiobtn::kLabelDx - labelWidth);
}

void UIRadioBtn::Setup(int x, int y, const char* label, int id, int second) {
  m_x = x;
  m_y = y;
  m_label = label != nullptr ? label : "";
  m_id = id;
  m_second = second;
}

void UIRadioBtn::OnLButtonDown() {
  const UIPoint p = UIPointer();
  // The pointer is passed on as (a, b), and Notify checks it again against the same 60 by 20 box.
  if (UIInside(p, m_x, m_y, m_x + uiradiobtn::kWidth, m_y + uiradiobtn::kHeight)) Notify(this, 14, p.x, p.y);
}

void UIRadioBtn::Notify(UIObject* sender, int code, int a, int b) {
  if (code == 4) {
    m_checked = 0;
    return;
  }
  if (code != 14) return;
  const bool onButton = a >= m_x && a <= m_x + uiradiobtn::kWidth && b >= m_y && b <= m_y + uiradiobtn::kHeight;
  // The point (0, 0) chooses the button wherever it stands; UIGroupBox::Select relies on that.
  if (!onButton && (a != 0 || b != 0)) return;
  NotifyParent(3, m_id, m_second);
  // The mark is set after telling the parent because the group answers by clearing every mark,
  // this one included.
  m_checked = 1;
}

void UIRadioBtn::Draw(CRC* rc) {
  if (rc == nullptr) return;
  const WidgetProbeScope probe;
  CResMgr& res = CResMgr::GetInstance();
  const auto* act = dynamic_cast<const CActRes*>(res.GetRes("system\\Widget.act"));
  const auto* spr = dynamic_cast<const CSprRes*>(res.GetRes("system\\Widget.spr"));
  rc->DrawAction(m_x, m_y, act, spr, uiradiobtn::kMarkAction, m_checked, 1.0f, 0, 0xFFFFFFFF, true);
}

void UIRadioBtn::DrawLocked(CRC* rc) {
  if (rc != nullptr) rc->DrawText(m_x + uiradiobtn::kLabelDx, m_y, m_label.c_str(), false, 149, 109, 54);
}

void UIGroupBox::Setup(int x, int y, int width, int height) {
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
}

// The options page hands this a value a save carries, so it is checked.
void UIGroupBox::Select(int index) {
  if (index < 0 || index >= static_cast<int>(m_children.size())) {
    DebugLogf("UIGroupBox::Select : no button %d of %zu", index, m_children.size());
    return;
  }
  m_chosen = index;
  (*std::next(m_children.begin(), index))->Notify(this, 14, 0, 0);
}

void UIGroupBox::Notify(UIObject* sender, int code, int a, int b) {
  if (code != 3) {
    NotifyParent(code, a, b);
    return;
  }
  int index = 0;
  int found = -1;
  for (UIObject* child : m_children) {
    child->Notify(this, 4, 0, 0);
    if (child == sender) found = index;
    ++index;
  }
  // A sender that is not a child leaves m_chosen as it was, but the parent is still told 15.
  if (found != -1) m_chosen = found;
  NotifyParent(15, 0, 0);
}

void UIGroupBox::DrawLocked(CRC* rc) {
  for (UIObject* child : m_children) child->DrawLocked(rc);
}
void UIGroupBox::Draw(CRC* rc) {
  for (UIObject* child : m_children) child->Draw(rc);
}
void UIGroupBox::OnLButtonDown() {
  for (UIObject* child : m_children) child->OnLButtonDown();
}
void UIGroupBox::OnRButtonDown() {
  for (UIObject* child : m_children) child->OnRButtonDown();
}
void UIGroupBox::OnLButtonUp() {
  for (UIObject* child : m_children) child->OnLButtonUp();
}
void UIGroupBox::OnRButtonUp() {
  for (UIObject* child : m_children) child->OnRButtonUp();
}
void UIGroupBox::OnMouseMove() {
  for (UIObject* child : m_children) child->OnMouseMove();
}
