// F5 in Wren.exe with the shipped Simulate script: the simulator's window
// opens over the build's progress window, is driven from this process, and
// closing it ends the build with success.
#include <gtest/gtest.h>

#include <string>

#include "wren_driver.h"
#include "wren_driver_fixture.h"

namespace wren_driver {
namespace {

constexpr int kBuild = 40008, kBuildAndDownload = 40009;
constexpr int kStatus = 1200, kCode = 1202, kSource = 1203;

std::string controlText(HWND window, int id) {
  char text[4096] = "";
  SendMessageTimeoutA(GetDlgItem(window, id), WM_GETTEXT, sizeof text, LPARAM(text), SMTO_BLOCK, 5000, nullptr);
  return text;
}

std::string caption(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST(WrenSimulate, F5RunsTheExampleInTheSimulatorWindowAndClosingItSucceeds) {
  // One editor per user: the cases of parallel test processes take turns.
  HANDLE turn = CreateMutexA(nullptr, FALSE, "WrenDriverTests");
  ASSERT_NE(WaitForSingleObject(turn, 10 * longestWait()), WAIT_TIMEOUT);
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  const std::string scratch = std::string(here) + "\\wren_driver\\simulate";
  const std::string installation = scratch + "\\inst";
  ASSERT_TRUE(copyFolder(windowsPath(WREN_INSTALLATION), installation));
  const std::string sources = scratch + "\\my sources";
  CreateDirectoryA(sources.c_str(), nullptr);
  std::string text;
  ASSERT_TRUE(readFile(installation + "\\examples\\hc11-blink.asm", text));
  const std::string path = sources + "\\hc11-blink.asm";
  ASSERT_TRUE(writeFile(path, text));
  // The assembler module asked for a listing, as a user does who wants the
  // source lines beside the code.
  std::string modules;
  ASSERT_TRUE(readFile(installation + "\\modules\\LangAsm.ini", modules));
  const std::string objectSwitch = "\"$(srcfile)\"/B";
  const size_t objectOnly = modules.find(objectSwitch);
  ASSERT_NE(objectOnly, std::string::npos) << modules;
  modules.insert(objectOnly + objectSwitch.size(), "/L");
  ASSERT_TRUE(writeFile(installation + "\\modules\\LangAsm.ini", modules));
  deleteSettingsKey();
  // Simulate is the second script from the end of scripts.ini.
  writeNumberValue("Current script", 1);

  {
    WrenProcess wren(installation + "\\Wren.exe", "\"" + path + "\"");
    ASSERT_TRUE(wren.started());
    ASSERT_TRUE(wren.waitForFrame());
    ASSERT_TRUE(waitFor([&] { return wren.documentWindow(path) != nullptr; }));
    EXPECT_EQ(wren.statusText(0), "Current script: Simulate");
    HWND toolbar = wren.child(4001);
    ASSERT_TRUE(waitFor([&] {
      if (SendMessageA(toolbar, TB_GETSTATE, kBuild, 0) & TBSTATE_ENABLED) return true;
      SetForegroundWindow(wren.frame());
      Sleep(50);
      return false;
    }));
    PostMessageA(wren.frame(), WM_COMMAND, kBuildAndDownload, 0);

    HWND sim = wren.waitForWindow("Simulator");
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(caption(GetWindow(sim, GW_OWNER)), "Assembling");
    EXPECT_EQ(controlText(sim, kStatus), "HC11: ready at 0xE000, 0 cycles");
    EXPECT_EQ(controlText(sim, kSource), "Source: LDS #STACK");
    // F11 steps into: LDS #$00FF takes 3 E cycles.
    PostMessageA(GetDlgItem(sim, kCode), WM_KEYDOWN, VK_F11, 1);
    EXPECT_TRUE(waitFor([&] {
      return controlText(sim, kStatus) == "HC11: stopped at 0xE003: step limit reached, 1 instructions, 3 cycles";
    })) << controlText(sim, kStatus);
    EXPECT_EQ(controlText(sim, kSource), "Source: LDX #REGS");
    PostMessageA(GetDlgItem(sim, kCode), WM_KEYDOWN, VK_ESCAPE, 1);

    HWND box = wren.waitForWindow("Result");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WrenProcess::boxText(box), "Assembly successful");
    WrenProcess::press(box, IDOK);
    waitFor([&] { return !IsWindow(box); });
    PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
    EXPECT_EQ(wren.waitForExit(), 0u);
  }
  deleteSettingsKey();
  removeScratchOfPassedCase(scratch);
  ReleaseMutex(turn);
  CloseHandle(turn);
}

}  // namespace
}  // namespace wren_driver
