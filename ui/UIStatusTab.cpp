/*
 * Runs the party status tab of the menu: a column of member icons, a row of page icons and one
 * pane per page, of which m_client is the one drawn and fed the mouse. Opening builds the icons,
 * selects the first member and shows the status page. Clicking a member sets g_pMenuPlayer and
 * reapplies the page, so whichever of the magic and skill pages the member lacks stays hidden and
 * is replaced by the other. A right-click popup moves a member up or down the party and rebuilds
 * the field actors in the new order.
 */
#include "ui/UIStatusTab.h"

#include <array>

#include "engine/Wave.h"
#include "field/SelvarinContext.h"
#include "session/Session.h"
#include "ui/Draw2d.h"
#include "ui/UIDesktop.h"
#include "ui/UIEquipPane.h"
#include "ui/UIIcon.h"
#include "ui/UIItemPane.h"
#include "ui/UIMagicPane.h"
#include "ui/UIStatusPane.h"

// The member the tab has selected, or null when there are no member icons; SelectMember sets it
// and HiddenPage reads it.
PlayerData* g_pMenuPlayer = nullptr;

namespace {
namespace uistatustab {

// One icon per page, in the same order as the panes the constructor makes.
constexpr std::array<UITab::IconEntry, 5> kPageIcons = {
    {{"Status", 2}, {"Item", 0}, {"Equip", 1}, {"Magic", 3}, {"Skill", 4}}};

}  // namespace uistatustab
}  // namespace

// Any name holding a '2' anywhere loses its last character, whatever that is: "Name2" shows as
// "Name". An empty name holds no '2' and comes back as it is.
std::string MemberLabel(const std::string& engname) {
  if (engname.find('2') == std::string::npos) return engname;
  return engname.substr(0, engname.size() - 1);
}

UIStatusTab::UIStatusTab() {
  m_panes.emplace_back(new UIStatusPane);
  m_panes.emplace_back(new UIItemPane);
  m_panes.emplace_back(new UIEquipPane);
  m_panes.emplace_back(new UIMagicPane);
  m_panes.emplace_back(new UISkillPane);
  // Until the open notice sets the status page, the item pane is the client.
  m_client = m_panes[kItem].get();
}

UIStatusTab::~UIStatusTab() {
  // Only a tab that built member icons can have set the global, so only then is it cleared.
  if (!m_members.empty()) g_pMenuPlayer = nullptr;
}

void UIStatusTab::Notify(UIObject* sender, int code, int a, int b) {
  if (code == kUiOpen) {
    MakePageIcons(uistatustab::kPageIcons);
    m_current = m_icons[kStatus].get();
    m_current->Select();
    RebuildMemberIcons();
    // Every pane, not only the client, gets the open notice before the status page is shown and
    // refreshed.
    for (auto& pane : m_panes) pane->Notify(sender, code, a, b);
    SetPage(kStatus);
  } else if (code == 0 || code == 1) {
    MoveMember(a, code == 0);
  }
}

void UIStatusTab::MoveMember(int index, bool up) {
  CSession& session = CSession::GetInstance();
  // With three members, up is allowed for 1 and 2 and down for 0 and 1, so a swap never reaches
  // outside the party.
  const bool possible = up ? index > 0 && index < session.partyCount : index >= 0 && index < session.partyCount - 1;
  if (!possible) return;
  CSelvarinContext* context = GetFieldContext();
  // The field's player actors are freed before the swap and made again after it, so they are built
  // from the new order.
  if (context != nullptr) context->FreePlayers();
  if (up) {
    session.SwapPartyUp(index);
  } else {
    session.SwapPartyDown(index);
  }
  if (context != nullptr) context->MakePlayerActors();
  // The rebuild selects the first member, and SetPage then reapplies the page for that member.
  RebuildMemberIcons();
  SetPage(m_page);
}

void UIStatusTab::RebuildMemberIcons() {
  // The selected and hovered pointers point into the icons, so they are cleared before the icons
  // are destroyed.
  m_selectedMember = nullptr;
  m_hoveredMember = nullptr;
  m_members.clear();
  g_pMenuPlayer = nullptr;
  CSession& session = CSession::GetInstance();
  // Both bounds are checked, so a count above kMaxParty reads no further; positions without a
  // member get no icon.
  for (int i = 0; i < session.partyCount && i < CSession::kMaxParty; ++i) {
    const PlayerData* member = session.GetPartyMember(i);
    if (member == nullptr) continue;
    m_members.emplace_back(NewColumnIcon(i, kPlayerIconAct, kPlayerIconSpr, member->playerId,
                                         MemberLabel(member->engname).c_str()));
  }
  if (!m_members.empty()) SelectMember(0);
}

void UIStatusTab::SelectMember(int index) {
  ChooseIcon(m_members[static_cast<size_t>(index)].get(), m_selectedMember);
  m_memberIndex = index;
  g_pMenuPlayer = CSession::GetInstance().GetPartyMember(index);
}

void UIStatusTab::SelectPageIcon(int page) {
  // A page beyond the built icons does nothing.
  UIIcon* icon = m_icons.size() > static_cast<size_t>(page) ? m_icons[static_cast<size_t>(page)].get() : nullptr;
  if (icon == nullptr) return;
  if (m_current != nullptr && m_current != icon) m_current->Deselect();
  m_current = icon;
  m_current->Select();
  m_current->StartZoom(true);
}

int UIStatusTab::HiddenPage() const {
  // A member with ismagicman 1 lacks the skill page; anyone else, or no member at all, lacks the
  // magic page.
  return g_pMenuPlayer != nullptr && g_pMenuPlayer->ismagicman == 1 ? kSkill : kMagic;
}

void UIStatusTab::SetPage(int page) {
  // A request for the hidden one of magic and skill is turned to the other, and that icon is
  // selected: a member without magic who asks for the magic page gets the skill page.
  const bool magic = HiddenPage() == kSkill;
  if (page == kMagic && !magic) {
    SelectPageIcon(kSkill);
    page = kSkill;
  } else if (page == kSkill && magic) {
    SelectPageIcon(kMagic);
    page = kMagic;
  }
  m_page = page;
  // A page outside the range keeps the current client, which is still refreshed.
  if (page >= kStatus && page <= kSkill) m_client = m_panes[static_cast<size_t>(page)].get();
  if (m_client != nullptr) m_client->Refresh();
}

int UIStatusTab::MemberUnderPointer(int left) const { return ColumnRowUnderPointer(left, m_members.size()); }

int UIStatusTab::AllowedPageUnderPointer() const {
  const int hit = IconUnderPointer();
  // The hidden page's icon can be neither clicked nor hovered.
  return hit == HiddenPage() ? -1 : hit;
}

void UIStatusTab::OnLButtonDown() {
  const int member = MemberUnderPointer(kColumnPressLeft);
  if (member != -1) {
    SelectMember(member);
    // Reapplying the page makes the magic or skill choice follow the newly selected member.
    SetPage(m_page);
  }
  const int page = AllowedPageUnderPointer();
  if (page != -1) {
    // The sound plays only when the click changes the page.
    if (m_icons[static_cast<size_t>(page)].get() != m_current) PlayWave("다이어리메뉴바꿀때나오는소리.wav");
    SelectPageIcon(page);
    SetPage(page);
  }
  // The click reaches the client after any page change, so the pane just chosen receives it.
  if (m_client != nullptr) m_client->OnLButtonDown();
}

void UIStatusTab::OnRButtonDown() {
  const int member = MemberUnderPointer(kColumnPressLeft);
  if (member != -1) {
    SelectMember(member);
    SetPage(m_page);
    if (g_pCurrentDesktop != nullptr) {
      UIMenu& menu = g_pCurrentDesktop->m_popupMenu;
      menu.Clear();
      // The item ids and the member index come back to Notify as its code and a.
      menu.AddItem("위로 올리기", 0, member, 0, 1);
      menu.AddItem("아래로 내리기", 1, member, 0, 1);
      menu.OpenAtPointer(this);
    }
  }
  if (m_client != nullptr) m_client->OnRButtonDown();
}

void UIStatusTab::OnMouseMove() {
  const int member = MemberUnderPointer(kColumnHoverLeft);
  TrackHover(member != -1 ? m_members[static_cast<size_t>(member)].get() : nullptr, m_hoveredMember);
  const int page = AllowedPageUnderPointer();
  TrackHover(page != -1 ? m_icons[static_cast<size_t>(page)].get() : nullptr, m_hovered);
  if (m_client != nullptr) m_client->OnMouseMove();
}


void UIStatusTab::DrawLocked(CRC* rc) {
  if (m_client != nullptr) m_client->DrawLocked(rc);
  // The tab bitmap is drawn over the pane's locked drawing.
  DrawBitmap(rc, g_uiOriginX + 9, g_uiOriginY + 37, "UserInterface\\ltab-01.bmp", 0, 0xFFFFFF);
}

void UIStatusTab::Draw(CRC* rc) {
  if (m_client != nullptr) m_client->Draw(rc);
  for (auto& member : m_members) member->Draw(rc);
  // The hidden page's icon is left out.
  const int hidden = HiddenPage();
  for (size_t i = 0; i < m_icons.size(); ++i) {
    if (static_cast<int>(i) != hidden) m_icons[i]->Draw(rc);
  }
}
