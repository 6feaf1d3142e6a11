// Wren.exe: one editor per user. A second start hands its command line to
// the editor already running and ends.
#include <windows.h>

#include <string>

#include "editor.h"
#include "file_names.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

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
  std::string line = commandLine ? commandLine : "";
  HANDLE guard = CreateMutexA(nullptr, FALSE, "Wren");
  if (guard && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(guard);
    return handOverToRunningEditor(line);
  }
  int code = 0;
  {
    Editor editor;
    WrenFrame frame(editor);
    if (frame.start(instance)) {
      if (!line.empty()) frame.openAndShow(handOverName(line));
      code = frame.messageLoop();
      frame.saveSettings();
    }
  }
  if (guard) CloseHandle(guard);
  return code;
}
