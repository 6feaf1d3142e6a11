#pragma once
// The splash screen of the start: dialog 110, centred on the work area.
#include <windows.h>

namespace zede::wren {

HWND showSplashScreen(HINSTANCE instance);
// Keeps it on top for its time, then destroys it. The time is 3 seconds;
// ZEDE_WREN_SPLASH_MS (milliseconds) shortens it for tests and benchmarks.
void closeSplashScreen(HWND splash);

}  // namespace zede::wren
