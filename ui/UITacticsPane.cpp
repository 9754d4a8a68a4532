/*
 * Shows one list of the six tactics and one member card for each party position, and writes a
 * member's tactics id from a left click on that member's list. Open, on notice 12, makes the lists
 * as children. Rebuild, on notice 15 or Refresh, marks each list with its member's current tactics
 * and makes the cards, so notice 15 reaches lists only after notice 12 has made them. m_lists is
 * indexed by party position, which ties each list to the member it writes.
 */
#include "ui/UITacticsPane.h"

#include <algorithm>

#include "session/Session.h"
#include "ui/Draw2d.h"
#include "ui/UIDesktop.h"
#include "ui/UIListBox.h"

// The row index is the tactics id, so the last row is kCustom.
const char* const kTacticsTexts[UITacticsPane::kTactics] = {" 매뉴얼", "열혈공격", "공격우선",
                                                            "도망우선", "공격지원", " 커스텀"};

namespace {

// A negative count gives no positions, and a count above kMaxParty stops at kMaxParty.
int PartySize() { return std::clamp(CSession::GetInstance().partyCount, 0, CSession::kMaxParty); }

}  // namespace

// Three positions per row, each row 155 below the last: position 4 puts its list at (368, 275).
UIPoint UITacticsPane::ListCorner(int i) { return UIPoint{210 + 158 * (i % 3), 120 + 155 * (i / 3)}; }
// Position 4's card stands at (336, 395).
UIPoint UITacticsPane::CardPlace(int i) { return UIPoint{180 + 156 * (i % 3), 240 + 155 * (i / 3)}; }
// Position 4's grid opens at (158, 235).
UIPoint UITacticsPane::GridCorner(int i) { return UIPoint{158 * (i % 3), 80 + 155 * (i / 3)}; }

void UITacticsPane::Open() {
  // The old lists are children, so destroying the children ends them; m_lists is emptied so it
  // holds no stale pointers.
  DestroyChildren();
  m_lists.clear();
  for (int i = 0; i < PartySize(); ++i) {
    auto* list = new UIListBox;
    const UIPoint corner = ListCorner(i);
    const int x0 = g_uiOriginX + corner.x, y0 = g_uiOriginY + corner.y;
    // Each list spans 95 by 145 from its corner.
    list->Setup(x0, y0, x0 + 95, y0 + 145, 1, 0, false, false);
    for (const char* text : kTacticsTexts) list->AddItem(text, nullptr, 1, -1);
    // As a child, the list gets the pane's mouse and draw forwarding.
    AddChild(list);
    m_lists.push_back(list);
  }
  Rebuild();
}

// A damaged save may hold a tactics id outside the rows: no row shows it.
void UITacticsPane::ShowMembersTactics() {
  const CSession& session = CSession::GetInstance();
  for (size_t i = 0; i < m_lists.size(); ++i) {
    const PlayerData* member = session.GetPartyMember(static_cast<int>(i));
    // A position with no member also sends -1.
    const int id = member != nullptr ? member->tacticsId : -1;
    m_lists[i]->Notify(this, 14, id >= 0 && id < kTactics ? id : -1, 0);
  }
}

// The party tab may have reordered the members since the lists were made:
// each list shows the choice of whoever stands at its place now.
void UITacticsPane::Rebuild() {
  ShowMembersTactics();
  m_cards.clear();
  const CSession& session = CSession::GetInstance();
  for (int i = 0; i < PartySize(); ++i) {
    const PlayerData* member = session.GetPartyMember(i);
    // A missing member gets no card, but the others keep their own positions' places.
    if (member == nullptr) continue;
    const UIPoint place = CardPlace(i);
    m_cards.push_back(MakeMemberCard(member->playerId, g_uiOriginX + place.x, g_uiOriginY + place.y, 5));
  }
}

void UITacticsPane::Notify(UIObject* sender, int code, int, int) {
  // Notices from the pane's own lists are dropped; notices from the pane itself or from any other
  // sender pass.
  if (sender != this && std::find(m_lists.begin(), m_lists.end(), sender) != m_lists.end()) return;
  if (code == 12) Open();
  if (code == 15) Rebuild();
}

void UITacticsPane::OnLButtonDown() {
  // Children handle the click first, so a list's m_selection is already the clicked row when it is
  // copied.
  for (UIObject* child : m_children) child->OnLButtonDown();
  CSession& session = CSession::GetInstance();
  for (size_t i = 0; i < m_lists.size(); ++i) {
    // Only the list under the pointer writes its member's tactics.
    if (m_lists[i]->RowUnderPointer() == -1) continue;
    PlayerData* member = session.GetPartyMember(static_cast<int>(i));
    if (member != nullptr) member->tacticsId = m_lists[i]->m_selection;
  }
}

// The grid opens only for the list the pointer is on: a list answers its
// selection for a pointer anywhere, which would open the one grid for every
// custom member in turn.
void UITacticsPane::OnRButtonDown() {
  // Without a desktop there is no grid to open.
  if (g_pCurrentDesktop == nullptr) return;
  const CSession& session = CSession::GetInstance();
  for (size_t i = 0; i < m_lists.size(); ++i) {
    const UIListBox& list = *m_lists[i];
    if (list.RowUnderPointer() == -1 || list.m_selection != kCustom) continue;
    const PlayerData* member = session.GetPartyMember(static_cast<int>(i));
    if (member == nullptr) continue;
    const UIPoint grid = GridCorner(static_cast<int>(i));
    g_pCurrentDesktop->m_tacticsMenu.OpenFor(g_uiOriginX + grid.x, g_uiOriginY + grid.y, member->playerId, this);
  }
}

void UITacticsPane::OnLButtonUp() {
  for (UIObject* child : m_children) child->OnLButtonUp();
}
void UITacticsPane::OnRButtonUp() {
  for (UIObject* child : m_children) child->OnRButtonUp();
}
void UITacticsPane::OnMouseMove() {
  for (UIObject* child : m_children) child->OnMouseMove();
}

// The tab and desk bitmaps are drawn first, so the lists' locked drawing lies over them.
void UITacticsPane::DrawLocked(CRC* rc) {
  DrawBitmap(rc, g_uiOriginX + 154, g_uiOriginY + 4, "UserInterface\\tab1-5.bmp", 0, 0xFFFFFF);
  DrawBitmap(rc, g_uiOriginX + 154, g_uiOriginY + 38, "UserInterface\\tactics_desk.bmp", 0, 0xFFFFFF);
  for (UIObject* child : m_children) child->DrawLocked(rc);
}

void UITacticsPane::Draw(CRC* rc) {
  for (UIObject* child : m_children) child->Draw(rc);
  // Cards are drawn after the lists, over them.
  for (const MemberCard& card : m_cards) DrawMemberCard(card, rc, 5, false);
}
