// The whole text of a project-tree entry that the tree's width cuts off,
// shown as a tooltip while the mouse rests on it.
#include <windows.h>
#include <commctrl.h>

#include "project_tree.h"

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

}  // namespace

// Moving onto another entry takes the tip down, so that it comes up again
// with that entry's text.
LRESULT CALLBACK ProjectTree::mouseRelay(HWND tree, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  if (message == WM_MOUSEMOVE) {
    auto& owner = *reinterpret_cast<ProjectTree*>(self);
    HTREEITEM item = itemUnderMouse(tree);
    if (item != owner.tipItem_) {
      owner.tipItem_ = item;
      SendMessageA(owner.tip_, TTM_POP, 0, 0);
    }
  }
  return DefSubclassProc(tree, message, wParam, lParam);
}

void ProjectTree::createTooltip(HWND frame, HINSTANCE instance) {
  tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, frame, nullptr, instance,
                         nullptr);
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = frame;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  // The widest entry: a path of up to 255 characters.
  SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 2000);
  SetWindowSubclass(window_, mouseRelay, 0, reinterpret_cast<DWORD_PTR>(this));
}

void ProjectTree::tooltipText(NMHDR& header) {
  HTREEITEM item = itemUnderMouse(window_);
  tipText_ = item && cutOff(window_, item) ? itemText(item) : std::string();
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<char*>(tipText_.c_str());
    return;
  }
  int length = MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, nullptr, 0);
  tipWide_.assign(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, tipText_.c_str(), -1, tipWide_.data(), length);
  reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = tipWide_.data();
}

}  // namespace zede::wren
