#pragma once
// Small reads and writes of dialog controls the pages share.
#include <windows.h>

#include <string>

namespace zede::wren {

std::string controlText(HWND dialog, int id);
bool isChecked(HWND dialog, int id);
void setChecked(HWND dialog, int id, bool checked);
// A child dialog moved over a hidden placeholder control of its owner and
// shown above its siblings.
void placeOver(HWND page, HWND owner, int placeholderId);

}  // namespace zede::wren
