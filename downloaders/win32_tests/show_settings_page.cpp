// Shows one plug-in's settings page as the editor embeds it, in a window of
// its own, for a while: for looking at the page (a screenshot under Xvfb).
//   show_settings_page <dll> <settings> [milliseconds]
// Settings "@4" are the DLL's defaults (string 4), which a command line may
// not carry unchanged (the Galep script's 0xAC bytes).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  HMODULE plugin = LoadLibraryA(argv[1]);
  auto procedure = plugin ? reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(plugin, "ConfigureDlg")))
                          : nullptr;
  if (!procedure) return 2;
  HWND frame = CreateWindowExA(0, "STATIC", argv[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 260, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  static char buffer[256];
  if (std::string(argv[2]) == "@4")
    LoadStringA(plugin, 4, buffer, sizeof buffer);
  else
    lstrcpynA(buffer, argv[2], sizeof buffer);
  HWND page = CreateDialogParamA(plugin, MAKEINTRESOURCEA(200), frame, procedure, LPARAM(buffer));
  if (!page) return 2;
  SetWindowPos(page, nullptr, 8, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  SetTimer(frame, 1, argc > 3 ? UINT(std::atoi(argv[3])) : 3000, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    if (!IsDialogMessageA(page, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  DestroyWindow(page);
  std::printf("%s\n", buffer);
  return 0;
}
