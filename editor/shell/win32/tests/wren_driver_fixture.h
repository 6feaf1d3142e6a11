#pragma once
// The fixture of the cases that drive Wren.exe: a private copy of the
// installation and a folder of sources per case, the settings key removed
// around it, and the steps every case takes (start on a file, answer the
// Result box, give the document window the focus, close the frame).
#include <gtest/gtest.h>

#include <string>

#include "wine_host.h"
#include "wren_driver.h"

namespace wren_driver {

// Every case copies the whole installation (about 100 MB): once it has
// passed, its scratch folder goes; a failed case keeps it to be looked at.
// The Linux side removes it, since Wine deletes what a link points to
// instead of the link.
inline void removeScratchOfPassedCase(const std::string& scratch) {
  if (::testing::Test::HasFailure()) return;
  const std::string unixScratch = zede::testing::unixPath(scratch);
  if (!unixScratch.empty()) zede::testing::runLinux("rm -rf '" + unixScratch + "'");
}

// The document window's message that moves the caret to a line.
constexpr UINT WRN_GOTOLINE_FOR_TEST = WM_USER + 2;
constexpr int kNew = 57600, kBuild = 40008, kBuildAndDownload = 40009, kHelpIndex = 57666,
              kRecentFile2 = 40015;

inline std::string testName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class WrenDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // One editor per user: the cases of parallel test processes take turns.
    turn_ = CreateMutexA(nullptr, FALSE, "WrenDriverTests");
    ASSERT_NE(WaitForSingleObject(turn_, 10 * longestWait()), WAIT_TIMEOUT);
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    scratch_ = std::string(here) + "\\wren_driver\\" + testName();
    installation_ = scratch_ + "\\inst";
    ASSERT_TRUE(copyFolder(windowsPath(WREN_INSTALLATION), installation_));
    sources_ = scratch_ + "\\my sources";
    CreateDirectoryA(sources_.c_str(), nullptr);
    deleteSettingsKey();
  }

  void TearDown() override {
    deleteSettingsKey();
    removeScratchOfPassedCase(scratch_);
    ReleaseMutex(turn_);
    CloseHandle(turn_);
  }

  std::string program() const { return installation_ + "\\Wren.exe"; }

  std::string source(const std::string& name, const std::string& text) const {
    std::string path = sources_ + "\\" + name;
    writeFile(path, text);
    return path;
  }

  std::string example(const std::string& name) const {
    std::string text;
    readFile(installation_ + "\\examples\\" + name, text);
    return source(name, text);
  }

  static std::string quoted(const std::string& path) { return "\"" + path + "\""; }

  // Starts Wren on the file and waits for its frame and the file's window.
  static void startOn(WrenProcess& wren, const std::string& path) {
    ASSERT_TRUE(wren.started());
    ASSERT_TRUE(wren.waitForFrame());
    ASSERT_TRUE(waitFor([&] { return wren.documentWindow(path) != nullptr; })) << path;
  }

  // Answers the "Result" box of a build and returns its text.
  static std::string buildResult(WrenProcess& wren) {
    HWND box = wren.waitForWindow("Result");
    if (!box) return "<no Result box>";
    std::string text = WrenProcess::boxText(box);
    WrenProcess::press(box, IDOK);
    waitFor([&] { return !IsWindow(box); });
    return text;
  }

  // Other test programs share the display and may have taken the
  // foreground: the frame is brought back until its document window has
  // the focus again (the build buttons follow it).
  static bool focusDocumentWindow(WrenProcess& wren) {
    HWND toolbar = wren.child(4001);
    return waitFor([&] {
      if (SendMessageA(toolbar, TB_GETSTATE, kBuild, 0) & TBSTATE_ENABLED) return true;
      SetForegroundWindow(wren.frame());
      Sleep(50);
      return false;
    });
  }

  static DWORD closeFrame(WrenProcess& wren) {
    PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
    return wren.waitForExit();
  }

  HANDLE turn_ = nullptr;
  std::string scratch_, installation_, sources_;
};

}  // namespace wren_driver
