/*
 * Runs the buy screen. UIBuyMode creates the goods, basket, money, info and status panels and lays
 * them out on open, while UIBuyShopPanel lists the shop's goods by category. Open builds one radio
 * button per category label, in rows of three, with the last label checked, and fills the list
 * from g_shopGoods. Messages from the panel's own children or from the desktop's pop-up menu
 * become codes for the parent, carrying item ids in place of row numbers. Codes from elsewhere
 * open the panel, rebuild the list or save its scroll position.
 */
#include "ui/UIBuyMode.h"

#include <algorithm>

#include "ui/ShopList.h"
#include "ui/UIBasketPanel.h"
#include "ui/UIDesktop.h"
#include "ui/UIListBox.h"
#include "ui/UIRadioBtn.h"
#include "ui/UIShopPanels.h"

namespace {

constexpr const char* kCategoryLabels[2][UIBuyShopPanel::kButtons] = {
    {"무 기", "갑 옷", "방 패", "투 구", "신 발", "모두보기"},
    {"회 복", "공 격", "촉 매", "악세서리", "기 타", "모두보기"},
};

}  // namespace

bool UIBuyShopPanel::Raised(const UIObject* sender) const {
  return IsChildOf(this, sender) || (g_pCurrentDesktop != nullptr && sender == &g_pCurrentDesktop->m_popupMenu);
}

void UIBuyShopPanel::Open(int shopType) {
  // Shop type 2 picks the second label set; every other value picks the first.
  const int t = shopType == 2 ? 2 : 1;  // anything else shows the first set
  // At 180, the third column's "모두보기" would end past the panel, over its
  // frame: that column alone moves left, clear of the second's labels.
  const auto* labels = kCategoryLabels[t - 1];
  const int third = RadioFittedX(m_x0 + 180, m_x1, std::max(UITextWidth(labels[2]), UITextWidth(labels[5])));
  for (int i = 0; i < kButtons; ++i) {
    // Buttons and the list are made once and set up again on later opens.
    if (m_buttons[i] == nullptr) {
      m_buttons[i] = new UIRadioBtn;
      AddChild(m_buttons[i]);
    }
    // Buttons fill rows of three, 90 pixels apart and 20 down from m_y1 - 50. Ids run (t - 1) * 6
    // + i, so button 4 of the second set has id 10.
    m_buttons[i]->Setup(i % 3 == 2 ? third : m_x0 + 90 * (i % 3), m_y1 - 50 + 20 * (i / 3), kCategoryLabels[t - 1][i], (t - 1) * 6 + i,
                        0);
    // Only the last button starts checked, matching the m_category set below.
    m_buttons[i]->m_checked = i == kButtons - 1 ? 1 : 0;
  }
  m_category = (t - 1) * 6 + 5;
  if (m_list == nullptr) {
    m_list = new UIListBox;
    AddChild(m_list);
  }
  const UIRect r = GetClientRect();
  m_list->Setup(r.left, r.top, r.right, r.bottom, 1, 0, true, false);
  m_savedTop = 0;
  Rebuild(m_category);
}

void UIBuyShopPanel::ChooseCategory(int category) {
  m_category = category;
  // The list is not rebuilt here; that happens when code 15 comes in from outside the panel.
  NotifyParent(15, category, 0);
  if (m_list != nullptr) {
    m_list->Notify(this, 2, 0, 0);
    m_list->Notify(this, 13, 0, 0);
  }
  for (UIObject* child : m_children) child->Notify(this, 4, 0, 0);
  // A new category starts scrolled to the top.
  m_savedTop = 0;
}

int UIBuyShopPanel::ChosenItem() const {
  const int row = m_list != nullptr ? m_list->m_selection : -1;
  return row >= 0 && row < g_shopGoods.count ? g_shopGoods.items[static_cast<size_t>(row)] : -1;
}

void UIBuyShopPanel::Rebuild(int category) {
  BuildShopGoods(category);
  if (m_list == nullptr) return;
  m_list->m_selection = -1;
  m_list->Clear();
  for (int i = 0; i < g_shopGoods.count; ++i) {
    const auto n = static_cast<size_t>(i);
    // Prices above INT32_MAX show as INT32_MAX, so 3,000,000,000 becomes 2,147,483,647.
    m_list->AddItem(g_shopGoods.names[n].c_str(), nullptr, 1,
                    static_cast<int>(std::min<int64_t>(g_shopGoods.prices[n], INT32_MAX)));
  }
  m_list->Notify(this, 13, 0, 0);
  m_list->SetTop(m_savedTop);
  // Code 17 with -1 tells the parent that no item is chosen.
  NotifyParent(17, -1, 0);
}

void UIBuyShopPanel::OnRButtonDown() {
  UIPanel::OnRButtonDown();
  if (m_list == nullptr) return;
  const int row = m_list->m_selection;
  if (row < 0 || row >= g_shopGoods.count) return;
  // Each choice comes back as code 18 with the row and the count.
  OpenScreenMenu(this, {{"5개 사기", 18, row, 5},
                        {"10개 사기", 18, row, 10},
                        {"20개 사기", 18, row, 20},
                        {"50개 사기", 18, row, 50},
                        {"100개 사기", 18, row, 100}});
}

void UIBuyShopPanel::Notify(UIObject* sender, int code, int a, int b) {
  // Raised means the message came from a descendant or from the desktop's pop-up menu.
  if (Raised(sender)) {
    switch (code) {
      case 3:
        ChooseCategory(a);
        break;
      case 14:
        NotifyParent(17, a >= 0 && a < g_shopGoods.count ? g_shopGoods.items[static_cast<size_t>(a)] : -1, 0);
        break;
      case 18:
        // Counts below 1 are raised to 1.
        if (a >= 0 && a < g_shopGoods.count) NotifyParent(20, g_shopGoods.items[static_cast<size_t>(a)], std::max(b, 1));
        break;
      default:
        break;
    }
    return;
  }
  switch (code) {
    case kUiOpen:
      Open(a);
      break;
    case 15:
      Rebuild(a);
      break;
    case 28:
      // The scroll position is saved before the parent is asked for code 15, so a rebuild that
      // follows returns to it.
      if (m_list != nullptr) m_savedTop = m_list->GetTop();
      NotifyParent(19, 0, 0);
      NotifyParent(15, m_category, 0);
      break;
    default:
      break;
  }
}

UIBuyMode::UIBuyMode()
    : m_goods(new UIBuyShopPanel),
      m_basket(new UIBasketPanel),
      m_money(new UIMoneyPanel),
      m_info(new UIInfoPanel),
      m_status(new UIStatusPanel) {
  AddChild(m_goods);
  AddChild(m_basket);
  AddChild(m_money);
  AddChild(m_info);
  AddChild(m_status);
  // The status panel is given the goods panel to read from.
  m_status->m_goods = m_goods;
}

void UIBuyMode::Notify(UIObject* sender, int code, int a, int b) {
  if (code == kUiOpen) {
    const int x = g_uiOriginX, y = g_uiOriginY;
    // Bounds are set relative to g_uiOriginX and g_uiOriginY before UIShopMode::Notify sees
    // kUiOpen.
    m_goods->Setup(x + 30, y + 30, x + 270, y + 310, true, true, 2, "구입할 아이템을 고르세요.", true);
    m_basket->Layout(x + 350, y + 180, x + 590, y + 360);
    m_money->Setup(x + 30, y + 340, x + 270, y + 360, false, false, 0, nullptr, true);
    m_info->Layout(x + 350, y + 30, x + 590, y + 150);
    m_status->Setup(x + 30, y + 390, x + 590, y + 470, false, false, 0, nullptr, true);
  }
  UIShopMode::Notify(sender, code, a, b);
}
