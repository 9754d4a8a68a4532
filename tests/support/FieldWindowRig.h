#pragma once
// What a test needs to draw a sample map as the game does: a headless window
// with the 3-D device (its lock in a folder of the test's own), a clock that
// moves only as it is read, an idle keypad and the game's texture folder.
// Everything it sets is put back when it goes.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/AppShell.h"
#include "engine/Controller.h"
#include "platform/Clock.h"
#include "platform/Device3D.h"
#include "platform/Window.h"
#include "render/3dDevice.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

class FieldWindowRig {
 public:
  FieldWindowRig(const char* windowClass, const char* title) : m_clock(0, 1), m_clockGuard(&m_clock) {
    ::setenv("SLV_LOCK_DIR", m_lockDir.Path().c_str(), 1);
    m_window = platform::CreateAppWindow({windowClass, title, nullptr, 0, 0, 640, 480});
    EXPECT_EQ(g_3dDevice.Create(m_window, nullptr, &platform::kRasterizerGuid, nullptr, kDevDoubleBuffer),
              platform::S_OK);
    m_pad.m_buttons.fill(kStateUp);
    g_pMainKeyPad = &m_pad;
    g_texturePath = "\\texture\\";  // the models' textures, as the game finds them
  }
  ~FieldWindowRig() {
    g_pMainKeyPad = m_savedPad;
    g_texturePath = m_savedTexturePath;
    g_3dDevice.Release();
    platform::DestroyAppWindow(m_window);
  }
  FieldWindowRig(const FieldWindowRig&) = delete;
  FieldWindowRig& operator=(const FieldWindowRig&) = delete;

 private:
  TempDir m_lockDir;
  platform::FakeClock m_clock;
  platform::ScopedClockSource m_clockGuard;
  platform::WindowHandle m_window{};
  CKeyPad m_pad;
  CKeyPad* const m_savedPad = g_pMainKeyPad;
  const std::string m_savedTexturePath = g_texturePath;
};

}  // namespace testsupport
