// The whole text of a project-tree entry that the tree's width cuts off,
// shown as a tooltip while the mouse rests on it.
#include <windows.h>
#include <commctrl.h>

#include "wren_app.h"

namespace zede::wren {
namespace {

HTREEITEM itemUnderMouse(HWND tree) {
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(tree, &hit.pt);
  HTREEITEM item = TreeView_HitTest(tree, &hit);
  return item && (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

bool cutOff(HWND tree, HTREEITEM item) {
  RECT text{}, client{};
  if (!TreeView_GetItemRect(tree, item, &text, TRUE)) return false;
  GetClientRect(tree, &client);
  return text.right > client.right || text.left < client.left;
}

// Moving onto another entry takes the tip down, so that it comes up again
// with that entry's text.
LRESULT CALLBACK treeMouse(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_MOUSEMOVE) {
    WrenApp& state = app();
    HTREEITEM item = itemUnderMouse(tree);
    if (item != state.treeTipItem) {
      state.treeTipItem = item;
      SendMessageA(state.treeTip, TTM_POP, 0, 0);
    }
  }
  return DefSubclassProc(tree, message, wParam, lParam);
}

}  // namespace

void createTreeTooltip() {
  WrenApp& state = app();
  state.treeTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, state.frame, nullptr,
                                  state.instance, nullptr);
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = state.frame;
  tool.uId = reinterpret_cast<UINT_PTR>(state.tree);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(state.treeTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  // The widest entry: a path of up to 255 characters.
  SendMessageA(state.treeTip, TTM_SETMAXTIPWIDTH, 0, 2000);
  SetWindowSubclass(state.tree, treeMouse, 0, 0);
}

void treeTooltipText(NMHDR& header) {
  WrenApp& state = app();
  HTREEITEM item = itemUnderMouse(state.tree);
  state.treeTipText = item && cutOff(state.tree, item) ? treeItemText(item) : std::string();
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<char*>(state.treeTipText.c_str());
    return;
  }
  int length = MultiByteToWideChar(CP_ACP, 0, state.treeTipText.c_str(), -1, nullptr, 0);
  state.treeTipWide.assign(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, state.treeTipText.c_str(), -1, state.treeTipWide.data(), length);
  reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = state.treeTipWide.data();
}

}  // namespace zede::wren
