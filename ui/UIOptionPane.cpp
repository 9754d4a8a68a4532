/*
 * Builds and runs the options page: two volume bars tied to mixer lines, spins for the font,
 * desktop picture and key layout, a five-button frame-rate group, and a key table drawn from the
 * chosen layout. Open rebuilds every control and loads its value from the session options.
 * Controls report back through Notify: code 2 carries a bar position to SetVolume, and code 15
 * hands the changed control to Apply, which stores the option and puts it into effect. DrawLocked
 * paints the fixed captions and the key table after the desk.
 */
#include "ui/UIOptionPane.h"

#include <array>
#include <cstdio>

#include "engine/FrameClock.h"
#include "engine/Mixer.h"
#include "platform/DebugLog.h"
#include "platform/Keys.h"
#include "platform/MixerVolume.h"
#include "render/Font.h"
#include "render/RC.h"
#include "session/Session.h"
#include "ui/SkinList.h"
#include "ui/UIDesktop.h"
#include "ui/UIRadioBtn.h"
#include "ui/UIScrollBar.h"
#include "ui/UISpin.h"

namespace {
namespace uioptionpane {

using namespace platform;

constexpr int kBarLength = 280;
constexpr int kSpinWidth = 100;
constexpr int kPictureSkins = 23;  // the built-in desktops the spin reaches
constexpr int kKeyLayouts = 6;
// Button k carries label k and index k, and that index is the value the frame-skip option stores;
// the five labels match the five buttons Open creates.
constexpr const char* kFrameRateLabels[] = {"자동", "60", "30", "20", "15"};

constexpr int kCaptionX = 180;
struct Caption {
  int y;
  const char* text;
};
// Each caption sits level with, or two pixels below, the control it names: bars at 70 and 100,
// spins at 130, 160 and 280, and the radio row at 252.
constexpr std::array<Caption, 6> kCaptions = {{{72, "음        악"},
                                               {102, "효   과   음"},
                                               {132, "글   씨   체"},
                                               {162, "배        경"},
                                               {252, "프레임 설정"},
                                               {282, "키   설   정"}}};

// The rows of the key table: an action and the keypad buttons the layout
// gives it, or the keys no layout changes.
struct KeyRow {
  const char* action;
  int first, second;  // -1: one key, or none
  // When set, these names are shown as they stand and the layout is never asked.
  const char* fixedKeys = nullptr;
};
constexpr std::array<KeyRow, 8> kKeyRows = {{{"회  전", 6, 7},
                                             {"확  대", 8, 9},
                                             {"행  동", 5, -1},
                                             {"점  프", 4, -1},
                                             {"게임모드", -1, -1, "F1"},
                                             {"도감모드", -1, -1, "F2"},
                                             {"추적대상변경", -1, -1, "F3 F4"},
                                             {"주변지도보기", -1, -1, "F5"}}};
// Row r is drawn at y = 312 + 20 * (r % 4), so the fifth row, r = 4, starts the second column back
// at 312.
constexpr int kKeyTableY = 312, kKeyRowPitch = 20, kKeyNameX = 270;
// The rows no layout changes stand in a second column, both in the desk's
// key box, which is wide enough for the longest key names.
constexpr int kKeyRowsPerColumn = 4, kFixedActionX = 428, kFixedKeyX = 542;

// Coordinates are relative to the UI origin, and every caption and key name uses this one colour.
void Caption(CRC* rc, int x, int y, const std::string& text) {
  rc->DrawText(g_uiOriginX + x, g_uiOriginY + y, text.c_str(), false, 149, 109, 54);
}

}  // namespace uioptionpane
}  // namespace

// Turns a key code into the short name shown in the key table: a few named keys, F1 to F12 by
// offset from VK_F1 (VK_F1 + 4 gives "F5"), and letters and digits as the code cast to a
// character, so those codes must equal their ASCII characters; anything else gives "?".
std::string KeyName(int key) {
  struct Named {
    int key;
    const char* name;
  };
  static constexpr Named kNames[] = {{platform::VK_RETURN, "Enter"}, {platform::VK_SPACE, "Space"},   {platform::VK_CONTROL, "Ctrl"},
                                     {platform::VK_HOME, "Home"},    {platform::VK_END, "End"},       {platform::VK_INSERT, "Insert"},
                                     {platform::VK_DELETE, "Delete"}, {platform::VK_PRIOR, "PageUp"}, {platform::VK_NEXT, "PageDown"}};
  for (const Named& n : kNames) {
    if (n.key == key) return n.name;
  }
  if (key >= platform::VK_F1 && key <= platform::VK_F12) return "F" + std::to_string(key - platform::VK_F1 + 1);
  if ((key >= platform::VK_A && key <= platform::VK_Z) || (key >= platform::VK_0 && key <= platform::VK_9)) return std::string(1, static_cast<char>(key));
  return "?";
}

// Maps a mixer value to a bar position from 0 to steps, rounded to the nearest step; an empty or
// reversed range, or a value at or below the minimum, gives 0. The product is taken in 64 bits so
// value times steps cannot overflow. Example: min 0, max 65535, steps 20, value 32768 gives
// (655360 + 32767) / 65535 = 10.
int VolumePosition(uint32_t value, uint32_t minimum, uint32_t maximum, int steps) {
  if (maximum <= minimum || value <= minimum) return 0;
  if (value >= maximum) return steps;
  const uint64_t span = maximum - minimum;
  return static_cast<int>(((value - minimum) * static_cast<uint64_t>(steps) + span / 2) / span);
}

// m_skinCount is fixed here and sizes the skin spin in every later Open.
UIOptionPane::UIOptionPane() : UIDeskPane("UserInterface\\tab1-5.bmp", "UserInterface\\option_desk.bmp") {
  BuildSkinList();
  m_skinCount = static_cast<int>(SkinList().size());
}

// Code 2 comes from a scroll bar with its new position in a; code 15 names the changed control as
// sender; any other code is ignored.
void UIOptionPane::Notify(UIObject* sender, int code, int a, int b) {
  if (code == kUiOpen) {
    Open();
  } else if (code == 2) {
    SetVolume(dynamic_cast<const UIScrollBar*>(sender), a);
  } else if (code == 15) {
    Apply(sender);
  }
}

// Scroll bars tell their parent without naming themselves, so the bar is
// told apart by the sender the toolkit passes.
UIScrollBar* UIOptionPane::AddVolumeBar(uint32_t line, int y) {
  // The bar has kVolumeSteps positions and starts at the line's current volume; when the mixer
  // line cannot be opened it keeps its default position.
  auto* bar = new UIScrollBar;
  bar->Setup(g_uiOriginX + 300, g_uiOriginY + y, uioptionpane::kBarLength, true, true);
  AddChild(bar);
  bar->m_largest = kVolumeSteps;
  CMixer mixer;
  if (mixer.Open(line)) bar->m_position = VolumePosition(mixer.GetVolume(), mixer.Minimum(), mixer.Maximum(), kVolumeSteps);
  mixer.Close();
  return bar;
}

void UIOptionPane::Open() {
  // Dropping the old children first lets the page open again without stacking controls; every
  // member pointer below is then replaced.
  DestroyChildren();
  m_musicBar = AddVolumeBar(platform::kMixerLineCompactDisc, 70);
  m_effectsBar = AddVolumeBar(platform::kMixerLineWaveOut, 100);
  m_font = new UISpin;
  m_font->Setup(g_uiOriginX + 287, g_uiOriginY + 130, uioptionpane::kSpinWidth, CSession::kLastFont);
  AddChild(m_font);
  m_skin = new UISpin;
  // The skin spin covers the 23 built-in pictures plus the skins counted at construction.
  m_skin->Setup(g_uiOriginX + 287, g_uiOriginY + 160, uioptionpane::kSpinWidth, uioptionpane::kPictureSkins + m_skinCount);
  AddChild(m_skin);
  m_frameRate = new UIGroupBox;
  m_frameRate->Setup(g_uiOriginX + 300, g_uiOriginY + 250, 290, 20);
  AddChild(m_frameRate);
  // Each button gets id k and second value 0. The group reports the index of the clicked child,
  // and that index equals k because the buttons are added in order.
  for (int k = 0; k < 5; ++k) {
    auto* button = new UIRadioBtn;
    button->Setup(g_uiOriginX + 280 + 60 * k, g_uiOriginY + 252, uioptionpane::kFrameRateLabels[k], k, 0);
    m_frameRate->AddChild(button);
  }
  m_keys = new UISpin;
  m_keys->Setup(g_uiOriginX + 287, g_uiOriginY + 280, uioptionpane::kSpinWidth, uioptionpane::kKeyLayouts);
  AddChild(m_keys);

  const auto& options = CSession::GetInstance().options;
  m_font->m_value = options[CSession::kOptionFont];
  m_skin->m_value = options[CSession::kOptionSkin];
  m_keys->m_value = options[CSession::kOptionKeyLayout];
  // Marked, not applied again: the frame skip in force may be the one the
  // game was started with.
  int k = 0;
  // m_chosen is set only on a match, so a saved value outside 0 to 4 leaves no button marked and
  // the group's choice at its default.
  for (UIObject* child : m_frameRate->m_children) {
    if (k == options[CSession::kOptionFrameSkip]) {
      static_cast<UIRadioBtn*>(child)->m_checked = 1;
      m_frameRate->m_chosen = k;
    }
    ++k;
  }
}

void UIOptionPane::SetVolume(const UIScrollBar* bar, int position) {
  // Only the two volume bars are handled; a null sender (a failed cast) or any other bar is
  // ignored.
  if (bar == nullptr || (bar != m_musicBar && bar != m_effectsBar)) return;
  const bool music = bar == m_musicBar;
  CMixer mixer;
  if (!mixer.Open(music ? platform::kMixerLineCompactDisc : platform::kMixerLineWaveOut)) return;
  mixer.SetVolume(static_cast<uint32_t>(position), kVolumeSteps);
  // The option stores the volume read back from the mixer, not the bar position. If the line does
  // not open, neither the volume nor the option changes.
  CSession::GetInstance().options[music ? CSession::kOptionMusicVolume : CSession::kOptionEffectsVolume] =
      static_cast<int32_t>(mixer.GetVolume());
  mixer.Close();
}

void UIOptionPane::Apply(const UIObject* sender) {
  CSession& session = CSession::GetInstance();
  auto& options = session.options;
  // Every branch writes the option first, so a font that fails to load is still saved as chosen
  // and only logged.
  if (sender == m_skin) {
    options[CSession::kOptionSkin] = m_skin->m_value;
  } else if (sender == m_font) {
    options[CSession::kOptionFont] = m_font->m_value;
    const std::string name = HangulFontName(m_font->m_value);
    if (!LoadHangulFont(name.c_str())) DebugLogf("UIOptionPane : no font %s", name.c_str());
  } else if (sender == m_frameRate) {
    options[CSession::kOptionFrameSkip] = m_frameRate->m_chosen;
    SetFrameSkip(static_cast<uint32_t>(m_frameRate->m_chosen));
  } else if (sender == m_keys) {
    options[CSession::kOptionKeyLayout] = m_keys->m_value;
    session.ApplyKeyLayout();
  }
}

void UIOptionPane::DrawLocked(CRC* rc) {
  UIDeskPane::DrawLocked(rc);
  if (rc == nullptr) return;
  for (const auto& c : uioptionpane::kCaptions) uioptionpane::Caption(rc, uioptionpane::kCaptionX, c.y, c.text);
  // The table is built afresh on each draw from the stored layout option, so a new layout shows
  // without any other refresh.
  const auto table = KeyTable(CSession::GetInstance().options[CSession::kOptionKeyLayout]);
  for (size_t r = 0; r < table.size(); ++r) {
    // The first four rows, the layout-driven keys, go at x 200 and 270; the rest go at 428 and
    // 542. Example: r = 5 lands in the second column at y = 312 + 20 * 1 = 332.
    const bool first = static_cast<int>(r) < uioptionpane::kKeyRowsPerColumn;
    const int y = uioptionpane::kKeyTableY + uioptionpane::kKeyRowPitch * (static_cast<int>(r) % uioptionpane::kKeyRowsPerColumn);
    uioptionpane::Caption(rc, first ? uioptionpane::kCaptionX + 20 : uioptionpane::kFixedActionX, y, table[r].first);
    uioptionpane::Caption(rc, first ? uioptionpane::kKeyNameX : uioptionpane::kFixedKeyX, y, table[r].second);
  }
}

// Gives one (action, keys) pair per key row for a layout. A row uses its fixed names when it has
// them; otherwise it uses the layout's key for first, plus two spaces and the key for second when
// second is not -1.
std::vector<std::pair<std::string, std::string>> KeyTable(int layout) {
  std::vector<std::pair<std::string, std::string>> table;
  for (const uioptionpane::KeyRow& row : uioptionpane::kKeyRows) {
    std::string keys = row.fixedKeys != nullptr ? row.fixedKeys : KeyName(CSession::LayoutKey(layout, row.first));
    if (row.second != -1) keys += "  " + KeyName(CSession::LayoutKey(layout, row.second));
    table.emplace_back(row.action, keys);
  }
  return table;
}
