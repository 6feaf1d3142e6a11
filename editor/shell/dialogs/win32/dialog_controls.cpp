/*
 * Reads and sets dialog controls by their id and positions a page window over a control of its
 * owner. The functions keep no state between calls.
 */
#include "dialog_controls.h"

#include <vector>

namespace zede::wren {

std::string controlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  int length = GetWindowTextLengthA(control);
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  // The length asked for beforehand can exceed what is copied, so the count returned here decides
  // the string's size.
  int got = GetWindowTextA(control, text.data(), length + 1);
  return std::string(text.data(), static_cast<size_t>(got > 0 ? got : 0));
}

bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void setChecked(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void placeOver(HWND page, HWND owner, int placeholderId) {
  RECT area{};
  GetWindowRect(GetDlgItem(owner, placeholderId), &area);
  // Maps the rectangle's two corners from screen to the owner's client coordinates, which a child
  // window's position needs.
  MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&area), 2);
  SetWindowPos(page, HWND_TOP, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

}  // namespace zede::wren
