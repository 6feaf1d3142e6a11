/*
 * Makes a child bar that turns a mouse drag into messages to its parent. Pressing the button
 * captures the mouse, each move under capture sends the position, and release ends it. The bar
 * never moves itself; the parent must handle the message.
 */
#include "splitter.h"

namespace {

const char kClassName[] = "WrenHelpSplitter";

LRESULT CALLBACK splitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window) {
        // Under capture the mouse can be left of the bar, so the coordinates are signed: a low
        // word of 0xFFFB means -5, not 65531.
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MapWindowPoints(window, GetParent(window), &at, 1);
        SendMessageA(GetParent(window), kSplitterMoved, static_cast<WPARAM>(at.x > 0 ? at.x : 0), 0);
      }
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

HWND createSplitter(HWND parent, int id) {
  static bool registered = false;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!registered) {
    WNDCLASSA type{};
    type.lpfnWndProc = splitterProc;
    type.hInstance = instance;
    type.hCursor = LoadCursor(nullptr, IDC_SIZEWE);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kClassName;
    // A failed registration leaves the flag false, so the next call tries again.
    registered = RegisterClassA(&type) != 0;
  }
  return CreateWindowExA(0, kClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}
