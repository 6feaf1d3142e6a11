// dl_sim's window as a user drives it: Download called in a process of its
// own (sim_window_host, as the editor's build calls it), the window found,
// its buttons and keys worked and its controls read back from this
// process. With ZEDE_SHOTS set, each stage is saved as a picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "build_installation.h"
#include "window_shot.h"

namespace {

constexpr int kStatus = 1200, kRegisters = 1201, kCode = 1202, kSource = 1203, kMemory = 1206, kPorts = 1207,
              kChanges = 1208, kRun = 1210, kStep = 1211, kStepOver = 1212, kRunTo = 1213, kReset = 1215;

std::string here() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  return text.substr(0, text.find_last_of("\\/"));
}

bool waitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 1000; ++i) {
    if (ready()) return true;
    Sleep(20);
  }
  return false;
}

class SimulatorWindow {
 public:
  SimulatorWindow(const std::string& object, const std::string& settings) {
    std::string line = "\"" + here() + "\\sim_window_host.exe\" \"" +
                       zede::installation::buildModule("dl_sim.dll") + "\" \"" + object + "\" \"" + settings + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
      return;
    waitFor([this] { return (window_ = find()) != nullptr && IsWindowVisible(window_); });
  }
  ~SimulatorWindow() {
    if (process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 3);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }

  HWND window() const { return window_; }

  // Read across the process boundary: WM_GETTEXT is carried over by the
  // system.
  std::string text(int id) const {
    char buffer[16384] = "";
    SendMessageTimeoutA(GetDlgItem(window_, id), WM_GETTEXT, sizeof buffer, LPARAM(buffer), SMTO_BLOCK, 5000, nullptr);
    return buffer;
  }
  std::vector<std::string> codeLines() const {
    std::vector<std::string> lines;
    std::istringstream in(text(kCode));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
  }

  // A click on a button, handled before this returns.
  void press(int id) const {
    SendMessageTimeoutA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(window_, id)), SMTO_BLOCK,
                        20000, nullptr);
  }
  // A key pressed in the code view; true once the status line changed.
  bool key(WPARAM key) const {
    const std::string before = text(kStatus) + text(kCode);
    PostMessageA(GetDlgItem(window_, kCode), WM_KEYDOWN, key, 1);
    PostMessageA(GetDlgItem(window_, kCode), WM_KEYUP, key, 0xC0000001);
    return waitFor([&] { return text(kStatus) + text(kCode) != before; });
  }
  // Puts the code view's cursor on the line of `address`.
  bool cursorAt(const std::string& address) const {
    const std::vector<std::string> lines = codeLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].substr(2, address.size()) != address) continue;
      HWND code = GetDlgItem(window_, kCode);
      const LRESULT start = SendMessageA(code, EM_LINEINDEX, WPARAM(i), 0);
      SendMessageA(code, EM_SETSEL, WPARAM(start), LPARAM(start));
      return true;
    }
    return false;
  }

  // What Download returned once the window closed, or -1.
  int result() const {
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return int(code);
  }

 private:
  struct Search {
    DWORD process;
    HWND found;
  };
  static BOOL CALLBACK visit(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char caption[32] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (owner != search->process || std::string(caption) != "Simulator") return TRUE;
    search->found = window;
    return FALSE;
  }
  HWND find() const {
    Search search{process_.dwProcessId, nullptr};
    EnumWindows(visit, LPARAM(&search));
    return search.found;
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

std::string full(const std::string& relative) {
  char path[MAX_PATH];
  GetFullPathNameA(relative.c_str(), MAX_PATH, path, nullptr);
  return path;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SimulatorWindow, StepsRunsToTheCursorStopsAtABreakpointAndClosesWithSuccess) {
  const std::string listing = full(ZEDE_SIM_EXAMPLE "\\BLINK.LST");
  SimulatorWindow sim(full(ZEDE_SIM_EXAMPLE "\\BLINK.MUF"), "HC11 cycles=2100000 list=" + listing);
  ASSERT_NE(sim.window(), nullptr);
  EXPECT_EQ(sim.text(kStatus), "HC11: ready at 0xE000, 0 cycles");
  // LDS #$00FF, LDX #$1000 from the data sheet; the source lines of the
  // listing beside them.
  const std::vector<std::string> start = sim.codeLines();
  ASSERT_GE(start.size(), 3u);
  EXPECT_EQ(start[0].substr(0, 14), " >E000  8E00FF");
  EXPECT_TRUE(contains(start[0], "LDS #$00FF")) << start[0];
  EXPECT_TRUE(contains(start[0], "; LDS #STACK")) << start[0];
  EXPECT_EQ(start[1].substr(0, 14), "  E003  CE1000");
  EXPECT_EQ(sim.text(kSource), "Source: LDS #STACK");
  EXPECT_TRUE(contains(sim.text(kPorts), "PORTA=0x00")) << sim.text(kPorts);
  EXPECT_EQ(sim.text(kMemory).substr(0, 12), "memory 0000:");
  zede::testing::saveWindowShot(sim.window(), "sim-start");

  sim.press(kStep);
  sim.press(kStep);
  EXPECT_EQ(sim.text(kStatus), "HC11: stopped at 0xE006: step limit reached, 1 instructions, 6 cycles");
  EXPECT_TRUE(contains(sim.text(kRegisters), "IX=1000")) << sim.text(kRegisters);
  EXPECT_TRUE(contains(sim.text(kRegisters), "SP=00FF")) << sim.text(kRegisters);
  EXPECT_EQ(sim.text(kSource), "Source: BSET PORTA,X,LED       ; LED on");
  EXPECT_EQ(sim.codeLines()[2].substr(0, 7), " >E006 ");
  zede::testing::saveWindowShot(sim.window(), "sim-stepped");

  // Step over a plain instruction is a step; over BSR DELAY the whole
  // delay runs. BSET sets PA6 at the end of its 7 cycles: 13 after reset.
  sim.press(kStepOver);
  EXPECT_EQ(sim.text(kSource), "Source: BSR DELAY");
  sim.press(kStepOver);
  EXPECT_EQ(sim.text(kStatus).substr(0, 40), "HC11: stopped at 0xE00B: address reached");
  EXPECT_TRUE(contains(sim.text(kPorts), "PORTA=0x40")) << sim.text(kPorts);
  EXPECT_TRUE(contains(sim.text(kChanges), "          13  PORTA  0x40")) << sim.text(kChanges);

  // Half a period later BCLR has cleared it: 500133 cycles after reset.
  ASSERT_TRUE(sim.cursorAt("E010"));
  sim.press(kRunTo);
  EXPECT_EQ(sim.text(kStatus).substr(0, 40), "HC11: stopped at 0xE010: address reached");
  EXPECT_TRUE(contains(sim.text(kChanges), "      500133  PORTA  0x00")) << sim.text(kChanges);

  // F9 sets a breakpoint on the cursor's line, F5 runs to it.
  ASSERT_TRUE(sim.cursorAt("E012"));
  ASSERT_TRUE(sim.key(VK_F9));
  bool marked = false;
  for (const std::string& line : sim.codeLines()) marked |= line.substr(0, 6) == "* E012";
  EXPECT_TRUE(marked) << sim.text(kCode);
  ASSERT_TRUE(sim.key(VK_F5));
  EXPECT_EQ(sim.text(kStatus).substr(0, 43), "HC11: stopped at 0xE012: breakpoint reached");
  // F11 steps into, F10 over.
  ASSERT_TRUE(sim.key(VK_F11));
  EXPECT_EQ(sim.text(kSource), "Source: LDY #7143");
  ASSERT_TRUE(sim.key(VK_F10));
  EXPECT_TRUE(contains(sim.text(kStatus), "stopped at 0xE018")) << sim.text(kStatus);

  sim.press(kReset);
  EXPECT_EQ(sim.text(kStatus), "HC11: ready at 0xE000, 0 cycles");
  EXPECT_EQ(sim.text(kChanges), "");

  // Esc closes the window: the download succeeded.
  PostMessageA(GetDlgItem(sim.window(), kCode), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(sim.result(), 1);
}

TEST(SimulatorWindow, AFaultIsShownAndTheDownloadFailsAfterClose) {
  // NOP, then 0x41, one of the holes of the HC11's first opcode page.
  const std::string object = full("sim_fault.bin");
  std::ofstream(object, std::ios::binary) << std::string("\x01\x41", 2);
  SimulatorWindow sim(object, "HC11 load=0xE000 start=0xE000");
  ASSERT_NE(sim.window(), nullptr);
  sim.press(kRun);
  EXPECT_EQ(sim.text(kStatus), "HC11: fault: undefined opcode 0x41 at 0xE001 (after 1 instructions, 2 cycles)");
  EXPECT_EQ(sim.codeLines()[1].substr(0, 8), " >E001  ");
  EXPECT_EQ(sim.text(kSource), "Source: no listing");
  zede::testing::saveWindowShot(sim.window(), "sim-fault");
  sim.press(IDCANCEL);
  EXPECT_EQ(sim.result(), 0);
}

}  // namespace
