// wrenhelp.exe: the window, or with --out the command-line mode that
// publishes a site (see the usage of the command-line mode).
#include <windows.h>
#include <commctrl.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_paths.h"
#include "main_window.h"

namespace {

std::string programDirectory() {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return wrenhelp::directoryOf(std::string(path, length));
}

// A window program has no console of its own: its text goes to the handles
// it was given (a redirection, Wine's terminal), else to the console of the
// program that started it.
void writeTo(DWORD which, const std::string& text) {
  if (text.empty()) return;
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  }
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  std::vector<std::string> args(__argv + 1, __argv + __argc);
  if (wrenhelp::wantsCommandLineMode(args)) {
    std::ostringstream out, err;
    int status = wrenhelp::runCommandLine(args, programDirectory(), true, out, err);
    writeTo(STD_OUTPUT_HANDLE, out.str());
    writeTo(STD_ERROR_HANDLE, err.str());
    return status;
  }

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  LoadLibraryA("riched20.dll");
  MainWindow window(programDirectory());
  if (!window.create(show)) return 1;
  if (!args.empty()) window.openSource(args.front());
  return window.run();
}
