/*
 * Builds and drives a battle menu whose rows come from a CBattleMenuSet record. Fill makes one
 * BIMenuList per entry, sizes the frame in 20-pixel tiles, and places the menu beside its owner's
 * menu or at the desktop's stored spot. It also adds a page strip, a scroll bar and a scroller as
 * needed. Keys in a tab group resolve to the page the desktop remembers for that group, and the
 * page key steps to the next page that has a menu and refills, keeping the strip and the x
 * position. Pad keys and pointer events are handed to the children, and Notify code 6 defers code
 * 8, which rebuilds the rows from the stored key.
 */
#include "ui/BIMenu.h"

#include <algorithm>

#include "engine/ResMgr.h"
#include "engine/Wave.h"
#include "platform/DebugLog.h"
#include "render/RC.h"
#include "ui/BICaptionDeskTop.h"
#include "ui/BIEquipStatusBox.h"
#include "ui/BIMenuList.h"
#include "ui/BIMenuParts.h"
#include "ui/BattleMenuSet.h"
#include "ui/Draw2d.h"

namespace {
namespace bimenu {

constexpr const char* kConfirmSound = "전투 메뉴 선택시 나는 소리.wav";
constexpr const char* kMoveSound = "마우스온.wav";
// Serves as both the row height and the frame tile size. The scroller row above the rows and the
// bottom row below them are one kRow each.
constexpr int kRow = 20;
constexpr int kMaxHeight = 200;
constexpr int kMinWidth = 100;
constexpr int kFrameMargin = 30;

// Each group covers four consecutive keys, first to first + 3, one per page.
struct TabGroup {
  int first;  // menu key of page 0
};
constexpr TabGroup kTabGroups[] = {{CBattleMenuSet::kMagicPage}, {CBattleMenuSet::kEquipPage}, {CBattleMenuSet::kItemPage}};

BICaptionDeskTop* DeskTop() { return BICaptionDeskTop::Instance(); }

// The children as they are now; a handler may change the list.
template <class F>
void ForEachChild(BICaption& parent, F f) {
  // The list is copied so that a handler which adds or removes children does not break the walk.
  // HasChild skips any child already removed, and children added meanwhile are not visited.
  const std::list<BICaption*> children = parent.m_children;
  for (BICaption* child : children) {
    if (parent.HasChild(child)) f(*child);
  }
}

}  // namespace bimenu
}  // namespace

int TabGroupOf(int key) {
  for (size_t g = 0; g < std::size(bimenu::kTabGroups); ++g) {
    // The first group whose four keys contain the key wins; a key in no group gives -1.
    if (key >= bimenu::kTabGroups[g].first && key < bimenu::kTabGroups[g].first + 4) return static_cast<int>(g);
  }
  return -1;
}

BIMenu::~BIMenu() {
  if (m_owner == nullptr) return;
  // Clears the pointers that other objects hold to this menu, the equip box's menu and the owner's
  // sub-menu, so neither reaches the deleted menu.
  if (m_owner->m_equipBox != nullptr) m_owner->m_equipBox->m_menu = nullptr;
  m_owner->m_subMenu = nullptr;
}

int BIMenu::TabbedKey(int key) {
  const int group = TabGroupOf(key);
  const BICaptionDeskTop* deskTop = bimenu::DeskTop();
  if (group < 0 || deskTop == nullptr) return key;
  // Any key of a group is replaced by that group's remembered page, clamped to 0..3. For a key of
  // the item group whose stored page is 3, the result is kItemPage + 3. Keys outside every group,
  // or any key with no desktop, stay as they are.
  return bimenu::kTabGroups[group].first + std::clamp(deskTop->m_tabPages[static_cast<size_t>(group)], 0, 3);
}

void BIMenu::Fill(int key) {
  const int previousX = m_x;
  // A menu that still has its strip is being refilled for another page, since Refill keeps the
  // strip, so Place keeps its x.
  const bool fromTab = m_tab != nullptr;
  m_count = 0;
  m_firstShown = 0;
  key = TabbedKey(key);
  CBattleMenuSet& set = CBattleMenuSet::GetInstance();
  const BICaptionDeskTop* deskTop = bimenu::DeskTop();
  const int acting = deskTop != nullptr ? deskTop->ActingPosition() : -1;
  // Keys from kMagicPage through kItemPage + 3 get a sub-menu built for the acting character; any
  // other key is looked up as it is.
  const bool perCharacter = key >= CBattleMenuSet::kMagicPage && key <= CBattleMenuSet::kItemPage + 3;
  const BattleMenuRecord* record = set.GetRecord(perCharacter ? set.BuildSubMenu(key, acting) : set.FindRecord(key));
  // A missing record is only logged, and the menu is still laid out with no rows.
  if (record == nullptr) DebugLog("Menu Does Not Exist");

  int widest = 0;
  std::vector<BIMenuList*> rows;
  if (record != nullptr) {
    m_hotkeysEnabled = record->hotkeysEnabled;
    for (const BattleMenuEntry& entry : record->entries) {
      auto* row = new BIMenuList;
      // Rows start one kRow down, below the scroller row, so the third row sits at y 60.
      row->m_y = bimenu::kRow + bimenu::kRow * m_count;
      row->m_height = bimenu::kRow;
      row->m_name = entry.name;
      row->m_command = entry.command;
      row->m_hotkey = entry.hotkey;
      row->m_index = entry.index;
      row->m_disabled = entry.disabled;
      row->m_subMenuKey = entry.subMenuKey;
      CRC* rc = BICurrentRC();
      // Without a current render context a name counts as zero wide, which leaves the 100-pixel
      // minimum.
      widest = std::max(widest, rc != nullptr ? rc->GetTextWidth(entry.name.c_str()) : 0);
      AddChild(row);
      rows.push_back(row);
      ++m_count;
    }
  }
  // Two extra rows are added for the top and bottom rows, then capped: 3 rows give 100, and 12
  // rows give 280, which is cut to 200.
  m_height = std::min(bimenu::kRow * m_count + 2 * bimenu::kRow, bimenu::kMaxHeight);
  // Rounded up to whole tiles: rounded down, a name up to 19 pixels wider
  // than its row ran over the frame's right edge.
  const int rowWidth = (std::max(widest, bimenu::kMinWidth) + bimenu::kRow - 1) / bimenu::kRow * bimenu::kRow;
  for (BIMenuList* row : rows) row->m_width = rowWidth;
  // A widest name of 135 pixels gives rows 140 wide and, with the 30-pixel margin, a menu 170
  // wide.
  m_width = rowWidth + bimenu::kFrameMargin;
  Place(fromTab, previousX);

  if (record != nullptr && record->tabPage != -1) {
    if (m_tab == nullptr) m_tab = static_cast<BIMenuTab*>(AddChild(new BIMenuTab));
    m_tab->m_x = 0;
    // The strip takes the bottom row, below the last visible row.
    m_tab->m_y = m_height - bimenu::kRow;
    m_tab->m_width = 100;
    m_tab->m_height = bimenu::kRow;
    m_tab->m_page = record->tabPage;
    // Falls back to group 0 when the key is in no group, as m_group indexes the desktop's page
    // array.
    m_tab->m_group = std::max(TabGroupOf(key), 0);
    m_tab->m_pageKeys = record->pageKeys;
  }
  // A scroll bar is added only when the visible rows, (m_height - 40) / 20, are fewer than the
  // rows. For example, 12 rows in a 200-high menu show 8, so they get one.
  if ((m_height - 2 * bimenu::kRow) / bimenu::kRow < m_count) AddChild(new BIMenuScrollBar(m_width - bimenu::kRow, 0, bimenu::kRow, m_height - bimenu::kRow));
  AddChild(new BIScroller(0, 0, m_width - bimenu::kRow, bimenu::kRow));
  m_key = key;
  NotifyTree(nullptr, 0, 0, 0, 0);
  // Code 4 with -1 clears the equip box's highlight, since the old row numbers no longer apply.
  if (m_owner != nullptr && m_owner->m_equipBox != nullptr) m_owner->m_equipBox->Notify(this, 4, -1, 0, 0);
}

void BIMenu::Place(bool fromTab, int previousX) {
  const int viewWidth = BIViewWidth();
  if (fromTab) {
    m_x = previousX;
    // Pulled left so the right edge stays 5 pixels inside the view.
    if (m_x + m_width > viewWidth - 5) m_x = viewWidth - 5 - m_width;
    return;
  }
  if (m_owner != nullptr) {
    if (const BIMenu* ownerMenu = m_owner->Menu()) {
      m_x = ownerMenu->m_x + ownerMenu->m_width + bimenu::kRow;
      // Flips to the owner menu's left side when the right side would come within 12 pixels of the
      // view's edge.
      if (m_x + m_width > viewWidth - 12) m_x = ownerMenu->m_x - m_width;
      // The owner row's y is 20 + 20 * i inside its menu. This puts the sub-menu's first row, one
      // kRow down, level with the owner row.
      m_y = ownerMenu->m_y + m_owner->m_y - bimenu::kRow;
    }
    return;
  }
  if (const BICaptionDeskTop* deskTop = bimenu::DeskTop()) {
    // A main menu goes where the desktop last recorded it; see OnHover.
    m_x = deskTop->m_menuX;
    m_y = deskTop->m_menuY;
  }
}

void BIMenu::Draw(CRC* rc) {
  CResMgr& res = CResMgr::GetInstance();
  res.GetRes("system/dlgFrame.act");
  res.GetRes("system/dlgFrame.spr");
  if (rc == nullptr || !rc->BeginScene()) return;
  int x = 0, y = 0;
  GetAbsPos(&x, &y);
  // The page strip lies under the last row, where the frame's bottom edge
  // would be: a tabbed menu's frame reaches a row further down, so that the
  // strip stands inside it, clear of the rows, and the edge shows below.
  const int rows = (m_height - 2 * bimenu::kRow) / bimenu::kRow + (m_tab != nullptr ? 1 : 0);
  // Columns are counted in 20-pixel tiles after the margin: a 170-wide menu gives (170 - 29) / 20
  // = 7.
  DrawDialogFrame(rc, x, y + bimenu::kRow, (m_width - 29) / bimenu::kRow, rows, 1, 0xFFFFFFFF, false);
  rc->EndScene();
}

BIMenuList* BIMenu::SelectedRow() const {
  for (BICaption* child : m_children) {
    // Matches on m_index, the entry's index, not on the row's position. Returns null when no row
    // has it.
    if (auto* row = dynamic_cast<BIMenuList*>(child); row != nullptr && row->m_index == m_selected) return row;
  }
  return nullptr;
}

void BIMenu::KeepSelectionInView() {
  const int first = m_firstShown;
  // Scrolls just enough to bring the selection into the kShownRows-long window. The top is then
  // clamped so the window never runs past the last row or above the first.
  if (m_selected < m_firstShown) m_firstShown = m_selected;
  if (m_selected > m_firstShown + kShownRows - 1) m_firstShown = m_selected - (kShownRows - 1);
  m_firstShown = std::clamp(m_firstShown, 0, std::max(m_count - kShownRows, 0));
  // The tree is told only when the window moved.
  if (m_firstShown != first) NotifyTree(nullptr, 0, 0, 0, 0);
}

void BIMenu::PadKey(const char* sound) {
  PlayWave(sound);
  // Each pad key plays its sound and blurs this menu's siblings before the children hear the key.
  if (m_parent != nullptr) m_parent->BlurSiblingsOf(this);
}

void BIMenu::PollHotkeys() {
  if (m_parent != nullptr) m_parent->BlurSiblingsOf(this);
  // When the record disables hotkeys, no child polls its hotkeys.
  if (m_hotkeysEnabled != 0) bimenu::ForEachChild(*this, [](BICaption& c) { c.PollHotkeys(); });
}

void BIMenu::OnConfirmKey() {
  PadKey(bimenu::kConfirmSound);
  bimenu::ForEachChild(*this, [](BICaption& c) { c.OnConfirmKey(); });
}

void BIMenu::OnBackKey() {
  PadKey(bimenu::kMoveSound);
  bimenu::ForEachChild(*this, [](BICaption& c) { c.OnBackKey(); });
}

void BIMenu::OnUpKey() {
  PadKey(bimenu::kMoveSound);
  // Wraps, so up from row 0 goes to the last row; with no rows the selection stays as it is.
  if (m_count > 0) m_selected = m_selected > 0 ? m_selected - 1 : m_count - 1;
  bimenu::ForEachChild(*this, [](BICaption& c) { c.OnUpKey(); });
}

void BIMenu::OnDownKey() {
  PadKey(bimenu::kMoveSound);
  // Wraps the other way, so down from the last row goes to row 0.
  if (m_count > 0) m_selected = m_selected + 1 < m_count ? m_selected + 1 : 0;
  bimenu::ForEachChild(*this, [](BICaption& c) { c.OnDownKey(); });
}

void BIMenu::OnPageKey() {
  PadKey(bimenu::kMoveSound);
  // Without a strip, or before the pointer has touched the menu (Pointer sets m_focused), the page
  // key goes to the children.
  if (m_tab == nullptr || m_focused == 0) {
    bimenu::ForEachChild(*this, [](BICaption& c) { c.OnPageKey(); });
    return;
  }
  // The next page that has a menu; a page without one cannot be chosen.
  int page = m_tab->m_page;
  // Steps 1 to 3 try the other pages in order and step 4 the current one again. With pageKeys {x,
  // -1, y, -1} on page 0, page 2 is chosen. If no page has a key, the page stays.
  for (int step = 1; step <= 4; ++step) {
    const int next = (m_tab->m_page + step) % 4;
    if (m_tab->m_pageKeys[static_cast<size_t>(next)] != -1) {
      page = next;
      break;
    }
  }
  m_tab->m_page = page;
  // Stored so that TabbedKey, in the Fill below and in later menus of this group, resolves to this
  // page.
  if (BICaptionDeskTop* deskTop = bimenu::DeskTop()) deskTop->m_tabPages[static_cast<size_t>(m_tab->m_group)] = page;
  Refill(m_tab->m_pageKeys[static_cast<size_t>(page)]);
}

void BIMenu::Refill(int key) {
  // Keeping the strip makes Fill see fromTab and keep the x position.
  DeleteChildrenExcept(m_tab);
  Fill(key);
  Refresh();
}

void BIMenu::Refresh() { NotifyTree(nullptr, 1, 0, 0, 0); }

void BIMenu::Pointer(void (BICaption::*handler)()) {
  if (m_parent != nullptr) m_parent->BlurSiblingsOf(this);
  if (BICaption* child = ChildUnderPointer()) (child->*handler)();
  // Marks the menu as touched by the pointer, which lets the page key switch pages.
  m_focused = 1;
}

void BIMenu::OnClick() { Pointer(&BICaption::OnClick); }

void BIMenu::OnHover() {
  Pointer(&BICaption::OnHover);
  BICaptionDeskTop* deskTop = bimenu::DeskTop();
  // Only a top-level main menu records its position, so the next one opens where this one was.
  if (IsMainMenu() && m_owner == nullptr && deskTop != nullptr) {
    deskTop->m_menuX = m_x;
    deskTop->m_menuY = m_y;
  }
}

void BIMenu::OnPointerIdle() { Pointer(&BICaption::OnPointerIdle); }

void BIMenu::OnWheel() {
  bimenu::ForEachChild(*this, [](BICaption& c) { c.OnWheel(); });
}

void BIMenu::Notify(BICaption* sender, int code, int a, int b, int c) {
  switch (code) {
    case 2:
      BlurSiblingsOf(sender);
      break;
    case 3:
      Refresh();
      break;
    case 5:
      // Code 5 rebuilds the page the strip shows; without a strip it does nothing.
      if (m_tab != nullptr) Refill(m_tab->m_pageKeys[static_cast<size_t>(std::clamp(m_tab->m_page, 0, 3))]);
      break;
    case 6:
      m_pendingKey = a;
      // The key is only stored here, and the rebuild waits for code 8.
      if (BICaptionDeskTop* deskTop = bimenu::DeskTop()) deskTop->Defer(this, 8);
      break;
    case 8:
      // Without a stored key, code 8 does nothing, so a repeated code 8 is harmless.
      if (m_pendingKey == -1) break;
      // All children, the strip too, are removed before Fill adds the new rows.
      DeleteChildren();
      Fill(m_pendingKey);
      m_pendingKey = -1;
      Refresh();
      break;
    default:
      break;
  }
}
