// Times Wren.exe as a user meets it: from the start to the frame showing
// the example, and from F7 to the "Result" box; and, for comparison, the
// start of a program that does nothing (this one with --nothing).
//
//   bench_wren <installation> <source> <runs>
//
// For scripts that photograph the editor, it also sends the running
// editor a command, or presses a button of one of its windows:
//
//   bench_wren --command <id>
//   bench_wren --press <window caption> <button id>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wren_driver.h"

namespace {

using namespace wren_driver;

double milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER now() {
  LARGE_INTEGER time;
  QueryPerformanceCounter(&time);
  return time;
}

void summary(const char* what, std::vector<double> times) {
  if (times.empty()) {
    std::printf("%-28s no run completed\n", what);
    return;
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s best %7.1f ms   median %7.1f ms   (%zu runs)\n", what, times.front(),
              times[times.size() / 2], times.size());
}

std::string thisProgram() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

}  // namespace

// The visible top-level window with this caption, whichever process.
HWND windowCaptioned(const std::string& caption) {
  HWND found = nullptr;
  waitFor([&] { return (found = FindWindowA(nullptr, caption.c_str())) != nullptr && IsWindowVisible(found); });
  return found;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--nothing") return 0;
  if (argc == 3 && std::string(argv[1]) == "--command") {
    HWND frame = FindWindowA("WrenFrame", nullptr);
    if (!frame) return 1;
    PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[2])), 0);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--press") {
    HWND window = windowCaptioned(argv[2]);
    if (!window) return 1;
    WrenProcess::press(window, std::atoi(argv[3]));
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_wren <installation> <source> <runs>\n");
    return 2;
  }
  std::string program = std::string(argv[1]) + "\\Wren.exe", source = argv[2];
  int runs = std::max(1, std::atoi(argv[3]));
  std::vector<double> nothing, startup, build;
  for (int run = 0; run < runs; ++run) {
    LARGE_INTEGER begin = now();
    WrenProcess trivial(thisProgram(), "--nothing");
    trivial.waitForExit();
    nothing.push_back(milliseconds(begin, now()));

    deleteSettingsKey();
    begin = now();
    WrenProcess wren(program, "\"" + source + "\"");
    HWND window = nullptr;
    if (!wren.waitForFrame() ||
        !waitFor([&] { return (window = wren.documentWindow(source)) != nullptr && IsWindowVisible(window); })) {
      std::fprintf(stderr, "run %d: the frame did not show %s\n", run + 1, source.c_str());
      continue;
    }
    startup.push_back(milliseconds(begin, now()));

    begin = now();
    PostMessageA(window, WM_KEYDOWN, VK_F7, 0);
    HWND result = wren.waitForWindow("Result");
    if (result) {
      build.push_back(milliseconds(begin, now()));
      std::printf("run %d: %s\n", run + 1, WrenProcess::boxText(result).c_str());
      WrenProcess::press(result, IDOK);
      waitFor([&] { return !IsWindow(result); });
    }
    PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
    wren.waitForExit();
  }
  deleteSettingsKey();
  summary("program doing nothing", nothing);
  summary("start to frame with source", startup);
  summary("F7 to Result box", build);
  return startup.empty() || build.empty() ? 1 : 0;
}
