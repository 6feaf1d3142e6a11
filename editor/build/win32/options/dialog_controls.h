#pragma once
// What the options pages do with their controls again and again: lists and
// drop-down lists whose entries carry a value, and a page put in the place
// of a hidden frame.
#include <windows.h>

#include <string>

#include "settings_page.h"

namespace zede::wren {

using plugin::dialogItemText;
using plugin::setDialogItemText;

inline void addListEntry(HWND dialog, int id, const std::string& text, LPARAM data) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, LPARAM(text.c_str()));
  if (index >= 0) SendDlgItemMessageA(dialog, id, LB_SETITEMDATA, WPARAM(index), data);
}

inline void addComboEntry(HWND dialog, int id, const std::string& text, LPARAM data) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, LPARAM(text.c_str()));
  if (index >= 0) SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, WPARAM(index), data);
}

inline int listSelection(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)); }
inline int comboSelection(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

inline LPARAM comboData(HWND dialog, int id, int index) {
  return LPARAM(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, WPARAM(index), 0));
}

inline bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

inline void limitText(HWND dialog, int id, size_t characters) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, WPARAM(characters), 0);
}

// Moves `page` over the frame control `frame` of `dialog`, its parent, in
// the frame's size, and shows it above the dialog's other controls.
inline void placeOverFrame(HWND page, HWND dialog, int frame) {
  RECT area;
  GetWindowRect(GetDlgItem(dialog, frame), &area);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_SHOWWINDOW);
}

// The state a page keeps with its window, from WM_INITDIALOG to WM_DESTROY.
template <class State>
State* pageState(HWND page) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(page, DWLP_USER));
}

}  // namespace zede::wren
