/*
 * Wraps the Win32 messages with which dialogs read and fill their controls, each control addressed
 * by its dialog and id, and lays child pages over a frame control. Nothing is kept between calls.
 */
#include "dialog_controls.h"

namespace zede::wren {
namespace {

void placeOverFrame(HWND page, HWND dialog, int frame, UINT sizing) {
  RECT area{};
  GetWindowRect(GetDlgItem(dialog, frame), &area);
  // SetWindowPos places a child in its parent's client coordinates, so the screen rectangle is
  // converted as two corner points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
               sizing | SWP_SHOWWINDOW);
}

}  // namespace

bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void setChecked(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void limitText(HWND dialog, int id, size_t characters) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, WPARAM(characters), 0);
}

void addListEntry(HWND dialog, int id, const std::string& text, LPARAM data) {
  // A sorted list may put the text anywhere, so the value goes to the index returned. Failure
  // gives a negative index, and no value is set.
  const LRESULT index = SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, LPARAM(text.c_str()));
  if (index >= 0) SendDlgItemMessageA(dialog, id, LB_SETITEMDATA, WPARAM(index), data);
}

void addComboEntry(HWND dialog, int id, const std::string& text, LPARAM data) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, LPARAM(text.c_str()));
  if (index >= 0) SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, WPARAM(index), data);
}

// Gives -1 when nothing is selected.
int listSelection(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)); }
int comboSelection(HWND dialog, int id) { return int(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

LPARAM comboData(HWND dialog, int id, int index) {
  return LPARAM(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, WPARAM(index), 0));
}

void placeOverFrame(HWND page, HWND dialog, int frame) { placeOverFrame(page, dialog, frame, 0); }
// With SWP_NOSIZE the frame's width and height are ignored.
void placeOver(HWND page, HWND dialog, int frame) { placeOverFrame(page, dialog, frame, SWP_NOSIZE); }

}  // namespace zede::wren
