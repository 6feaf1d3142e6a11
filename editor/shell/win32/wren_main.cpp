// Wren.exe: one editor per user. A second start hands its command line to
// the editor already running and ends.
#include <windows.h>

#include <string>

#include "editor.h"
#include "file_names.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

// The name of the command line, made whole against this process's current
// directory: opening a document makes its folder the current directory, so
// a relative name would later be saved somewhere else, and the editor a
// second start hands it to has a current directory of its own.
std::string fullNameOf(const std::string& commandLine) {
  std::string name = handOverName(commandLine);
  if (name.empty()) return name;
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(name.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::string(full, length) : name;
}

int handOverToRunningEditor(const std::string& commandLine) {
  HWND running = FindWindowA(kFrameClassName, nullptr);
  if (!running) return 1;
  if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
  SetForegroundWindow(running);
  if (!commandLine.empty()) {
    // The text must travel with the message: a pointer into this process
    // means nothing to the other one.
    COPYDATASTRUCT data{};
    data.dwData = kHandOverData;
    data.cbData = static_cast<DWORD>(commandLine.size() + 1);
    data.lpData = const_cast<char*>(commandLine.c_str());
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                        SMTO_ABORTIFHUNG, 10000, &answer);
  }
  return 1;
}

}  // namespace
}  // namespace zede::wren

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  using namespace zede::wren;
  std::string name = fullNameOf(commandLine ? commandLine : "");
  HANDLE guard = CreateMutexA(nullptr, FALSE, "Wren");
  if (guard && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(guard);
    return handOverToRunningEditor(name.empty() ? name : "\"" + name + "\"");
  }
  int code = 0;
  {
    Editor editor;
    WrenFrame frame(editor);
    if (frame.start(instance)) {
      if (!name.empty()) frame.openAndShow(name);
      code = frame.messageLoop();
      frame.saveSettings();
    }
  }
  if (guard) CloseHandle(guard);
  return code;
}
