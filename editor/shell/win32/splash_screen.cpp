/*
 * Shows a modeless dialog during the start, then holds it for a time and destroys it.
 * showSplashScreen returns null when the dialog cannot be created, and closeSplashScreen accepts
 * that null. The hold is counted from the call of closeSplashScreen, not from when the dialog
 * appeared, and it blocks the calling thread.
 */
#include "splash_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frame_ids.h"
#include "version.h"

namespace zede::wren {
namespace {

constexpr DWORD kSplashMilliseconds = 3000;

INT_PTR CALLBACK splashProcedure(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

DWORD splashHold() {
  const char* text = std::getenv("ZEDE_WREN_SPLASH_MS");
  if (!text || !*text) return kSplashMilliseconds;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // Trailing characters or a negative number give the full time: "12x" holds 3000 ms, as does 5000
  // by the cap below, while 0 means no wait.
  if (*end != '\0' || value < 0) return kSplashMilliseconds;
  return static_cast<DWORD>(std::min<long>(value, kSplashMilliseconds));
}

void centreOnWorkArea(HWND window) {
  RECT area, box;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  GetWindowRect(window, &box);
  int width = box.right - box.left, height = box.bottom - box.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // The left and top edges win when the window is larger than the area: width 1000 on 0..800 gives
  // -100, then -200, then 0.
  x = std::max<int>(area.left, std::min<int>(x, area.right - width));
  y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND showSplashScreen(HINSTANCE instance) {
  HWND splash = CreateDialogA(instance, MAKEINTRESOURCEA(IDD_SPLASH), nullptr, splashProcedure);
  if (!splash) return nullptr;
  char version[128];
  std::snprintf(version, sizeof version, "Version %s (%s)", wrenVersion(), wrenBuildDate());
  SetDlgItemTextA(splash, IDC_SPLASH_VERSION, version);
  centreOnWorkArea(splash);
  ShowWindow(splash, SW_SHOWNOACTIVATE);
  // Paints at once, without waiting for a message loop.
  UpdateWindow(splash);
  return splash;
}

void closeSplashScreen(HWND splash) {
  if (!splash) return;
  SetWindowPos(splash, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The start waits here; only the splash's own messages are handled, so
  // that it is painted when the display shows it.
  const DWORD hold = splashHold(), start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps, and the loop condition keeps
  // hold - waited above zero.
  for (DWORD waited = 0; waited < hold; waited = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, hold - waited, QS_PAINT | QS_POSTMESSAGE);
    MSG message;
    while (PeekMessageA(&message, splash, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  DestroyWindow(splash);
}

}  // namespace zede::wren
