#pragma once
// What every dialog and page of the editor does with its controls again and
// again: texts and check boxes, lists and drop-down lists whose entries carry
// a value, and a page put in the place of a hidden frame.
#include <windows.h>

#include <string>

#include "settings_page.h"

namespace zede::wren {

// The same reads and writes the plug-ins' settings pages use.
using plugin::dialogItemText;
using plugin::setDialogItemText;

bool isChecked(HWND dialog, int id);
void setChecked(HWND dialog, int id, bool checked);
void limitText(HWND dialog, int id, size_t characters);

void addListEntry(HWND dialog, int id, const std::string& text, LPARAM data);
void addComboEntry(HWND dialog, int id, const std::string& text, LPARAM data);
int listSelection(HWND dialog, int id);
int comboSelection(HWND dialog, int id);
LPARAM comboData(HWND dialog, int id, int index);

// Moves `page` over the hidden frame control `frame` of `dialog`, its
// parent, and shows it above the dialog's other controls. placeOverFrame
// gives the page the frame's size (the plug-ins' and the step pages, made to
// fill it); placeOver keeps the page's own size (pages that are laid out
// smaller than their frame).
void placeOverFrame(HWND page, HWND dialog, int frame);
void placeOver(HWND page, HWND dialog, int frame);

// The state a page keeps with its window, from WM_INITDIALOG to WM_DESTROY.
template <class State>
State* pageState(HWND page) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(page, DWLP_USER));
}

}  // namespace zede::wren
