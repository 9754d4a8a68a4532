/*
 * Shows the equipment panel for the party member acting on the caption desktop: a background
 * bitmap, that member's field figure, six stat rows, and one releaser child per slot that prints
 * the equipped item's name. Notify code 7 creates the releasers and code 4 records the item
 * highlighted in the menu's list. Draw then puts a mark beside every slot whose empty piece is of
 * that item's kind. Clicking a releaser sends frame message 7 with its slot and has the box's menu
 * rebuild its rows. The box, its owner and its menu point at one another, and each destructor
 * shown clears the pointer the other side holds.
 */
#include "ui/BIEquipStatusBox.h"

#include <string>

#include "engine/ActRes.h"
#include "engine/ResMgr.h"
#include "engine/SprRes.h"
#include "render/RC.h"
#include "session/ITM.h"
#include "session/ItemMgr.h"
#include "session/MenuList.h"
#include "session/PlayerData.h"
#include "session/Session.h"
#include "ui/BICaptionDeskTop.h"
#include "ui/BIMenu.h"
#include "ui/BIMenuList.h"
#include "ui/Draw2d.h"

namespace {
namespace biequipstatusbox {

// The slots in the order unequipping numbers them.
constexpr int32_t PlayerData::*kSlotFields[BIEquipStatusBox::kSlots] = {
    &PlayerData::helmet, &PlayerData::weapon, &PlayerData::armor, &PlayerData::shoes,
    &PlayerData::acc1,   &PlayerData::shield, &PlayerData::acc2,  &PlayerData::acc3,
};

// Releaser layout: rows start 12 pixels down and step 28, and the right column's releasers, 120
// wide, end 16 pixels in from the box's right edge.
constexpr int kInset = 16, kFirstRow = 12, kRowStep = 28, kReleaserWidth = 120;
// Stat rows: labels at x 200 and values at x 250, from y 14 in steps of 18.
constexpr int kStatsX = 200, kStatsY = 14, kStatStep = 18, kValueX = 250;

// Null when there is no caption desktop; otherwise whatever the session returns for the desktop's
// acting position.
const PlayerData* Acting() {
  const BICaptionDeskTop* deskTop = BICaptionDeskTop::Instance();
  return deskTop != nullptr ? CSession::GetInstance().GetPartyMember(deskTop->ActingPosition()) : nullptr;
}

// Null for any index outside the item manager's table, including -1, so callers can pass SlotItem
// or the highlighted item straight in.
const ITM* Item(int index) {
  const CItemMgr& items = CItemMgr::GetInstance();
  return index >= 0 && index < items.GetCount() ? items.GetItem(index) : nullptr;
}

}  // namespace biequipstatusbox
}  // namespace

BIEquipStatusBox::~BIEquipStatusBox() {
  // Clears the owner's pointer so the owner never reaches a deleted box.
  if (m_owner != nullptr) m_owner->m_equipBox = nullptr;
}

// Returns the acting member's item id in the slot, or -1 for no member, a slot out of range, or an
// id below kEmptyItemCount, which marks an empty slot.
int BIEquipStatusBox::SlotItem(int slot) {
  const PlayerData* member = biequipstatusbox::Acting();
  if (member == nullptr || slot < 0 || slot >= kSlots) return -1;
  // kSlotFields maps the slot number to the PlayerData field that stores it.
  const int item = member->*biequipstatusbox::kSlotFields[slot];
  return item >= kEmptyItemCount ? item : -1;
}

void BIEquipStatusBox::Notify(BICaption* sender, int code, int a, int b, int c) {
  if (code == 4) {
    // The row's item in the page's list, as the sub-menu was filled from it.
    const std::vector<int>& indexes = CItemList::GetInstance().Indexes();
    // An index out of range clears the highlight so no slot is marked. This includes the -1 that
    // BIMenu::Fill sends after rebuilding.
    m_highlightedItem = a >= 0 && a < static_cast<int>(indexes.size()) ? indexes[static_cast<size_t>(a)] : -1;
  } else if (code == 7) {
    // Slots 0 to 3 go down the left column and every later slot down the right one. Slot 5 gives
    // column 1, row 1, so x = m_width - 136 and y = 12 + 28 = 40.
    for (int slot = 0; slot < kSlots; ++slot) {
      const int column = slot / 4, row = slot % 4;
      const int x = column == 0 ? biequipstatusbox::kInset : m_width - biequipstatusbox::kInset - biequipstatusbox::kReleaserWidth;
      // Ahead of the drag handle beneath them, or no click would reach them.
      AddChildFront(new BIEquipStatuBoxReleaser(x, biequipstatusbox::kFirstRow + row * biequipstatusbox::kRowStep, slot));
    }
  }
}

void BIEquipStatusBox::OnClick() {
  // Only the child under the pointer gets the event; the box itself does nothing on a click.
  if (BICaption* child = ChildUnderPointer()) child->OnClick();
}

void BIEquipStatusBox::OnHover() {
  if (BICaption* child = ChildUnderPointer()) child->OnHover();
}

void BIEquipStatusBox::OnPointerIdle() {
  if (BICaption* child = ChildUnderPointer()) child->OnPointerIdle();
}

// Precondition: slot lies in 0..kSlots-1, since it indexes kSlotFields unchecked.
bool BIEquipStatusBox::Fits(int slot) const {
  const ITM* item = biequipstatusbox::Item(m_highlightedItem);
  const PlayerData* member = biequipstatusbox::Acting();
  if (item == nullptr || member == nullptr) return false;
  // The slot's empty piece tells which kind it takes.
  const PlayerData blank;
  // A default-built PlayerData holds the empty piece's id in each slot field, and that piece's
  // kind stands for the kind the slot takes.
  const ITM* empty = biequipstatusbox::Item(blank.*biequipstatusbox::kSlotFields[slot]);
  return empty != nullptr && empty->kind == item->kind;
}

void BIEquipStatusBox::Draw(CRC* rc) {
  const PlayerData* member = biequipstatusbox::Acting();
  if (rc == nullptr || member == nullptr) return;
  int x = 0, y = 0;
  GetAbsPos(&x, &y);
  // The bitmap is drawn with the back buffer locked, the sprites inside a scene and the text under
  // a second lock, each phase closed before the next opens.
  if (rc->LockBackBuffer()) {
    DrawBitmap(rc, x, y, "UserInterface\\battleequip.bmp", 0, 0xFFFFFF);
    rc->UnlockBackBuffer();
  }
  CResMgr& res = CResMgr::GetInstance();
  // The figure's .spr and .act share one stem. If either fails to load or is of another type, the
  // figure is skipped but the mark pass still runs.
  const std::string figure = FieldFigureStem(member->engname);
  const auto* sprites = dynamic_cast<const CSprRes*>(res.GetRes((figure + ".spr").c_str()));
  const auto* actions = dynamic_cast<const CActRes*>(res.GetRes((figure + ".act").c_str()));
  const auto* mark = dynamic_cast<const CSprRes*>(res.GetRes("system\\ok_shop.spr"));
  if (rc->BeginScene()) {
    if (sprites != nullptr && actions != nullptr) rc->DrawAction(x + 160, y + 102, actions, sprites, 0, 0, 1.0f, 0, 0xFFFFFFFF, true);
    for (const BICaption* child : m_children) {
      const auto* releaser = dynamic_cast<const BIEquipStatuBoxReleaser*>(child);
      if (releaser == nullptr || mark == nullptr || !Fits(releaser->m_slot)) continue;
      // Left-column releasers get the mark 2 pixels past their right end, and right-column ones 18
      // pixels before their left edge.
      const int left = releaser->m_x < m_width / 2;
      rc->DrawSprite(x + releaser->m_x + (left ? releaser->m_width + 2 : -18), y + releaser->m_y + 8, mark, 0, 0xFFFFFFFF);
    }
    rc->EndScene();
  }
  if (!rc->LockBackBuffer()) return;
  const struct {
    const char* label;
    int32_t value;
  } stats[] = {{"BP", member->maxshp},   {"ATK", member->strength},     {"DEF", member->vitality},
               {"SPD", member->agility}, {"MAG", member->intelligence}, {"CRI", member->luck}};
  for (size_t i = 0; i < std::size(stats); ++i) {
    // Row i sits kStatStep lower per row: DEF, the third row, lands at y + 14 + 36 = y + 50.
    const int rowY = y + biequipstatusbox::kStatsY + biequipstatusbox::kStatStep * static_cast<int>(i);
    rc->DrawText2(x + biequipstatusbox::kStatsX, rowY, stats[i].label, false, 255, 255, 255);
    rc->DrawText2(x + biequipstatusbox::kValueX, rowY, std::to_string(stats[i].value).c_str(), false, 255, 255, 255);
  }
  rc->UnlockBackBuffer();
}

void BIEquipStatuBoxReleaser::Draw(CRC* rc) {
  const ITM* item = biequipstatusbox::Item(BIEquipStatusBox::SlotItem(m_slot));
  // An empty slot maps to -1 and so to no item, so its releaser draws nothing.
  if (item == nullptr || rc == nullptr || !rc->LockBackBuffer()) return;
  int x = 0, y = 0;
  GetAbsPos(&x, &y);
  rc->DrawText2(x + 8, y + 4, item->name.c_str(), false, 255, 255, 255);
  rc->UnlockBackBuffer();
}

void BIEquipStatuBoxReleaser::OnClick() {
  const auto* box = dynamic_cast<const BIEquipStatusBox*>(m_parent);
  BIMenu* menu = box != nullptr ? box->m_menu : nullptr;
  // A box whose menu is gone does nothing.
  if (menu == nullptr) return;
  SendFrameMessage(7, m_slot, 0);
  // Code 6 stores the menu's own key as pending and asks the desktop to defer code 8. The code 8
  // sent next rebuilds the rows at once and resets the pending key to -1, so a later code 8 finds
  // nothing to do.
  menu->Notify(this, 6, menu->m_key, 0, 0);
  menu->Notify(this, 8, 0, 0, 0);
}
