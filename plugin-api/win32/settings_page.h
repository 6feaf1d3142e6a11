#pragma once
// The settings page protocol that every plug-in page follows: the editor's
// settings buffer arrives with WM_INITDIALOG, is kept with the page window,
// and receives the page's settings again when the page is destroyed.
#include <windows.h>

#include <string>

namespace zede::plugin {

struct SettingsPage {
  // Fills the page's controls from a settings string (possibly empty or
  // invalid: the page then shows its defaults).
  void (*show)(HWND page, const std::string& settings) = nullptr;
  // The settings that the controls now describe. Null for a page that
  // writes nothing back.
  std::string (*collect)(HWND page) = nullptr;
  // Every other message, for pages whose controls act on each other (a check
  // box that shows a group, say); returns what the dialog procedure returns.
  // Null: such messages are left to the dialog manager.
  INT_PTR (*react)(HWND page, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
};

// The dialog procedure of a page, given what the page does.
INT_PTR settingsPageProc(const SettingsPage& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A page without settings: it keeps the buffer and writes nothing back.
inline constexpr SettingsPage kNoSettingsPage{nullptr, nullptr};

// The settings string the page was opened with, unchanged until the page is
// destroyed (collect may read it to keep what its controls cannot show).
std::string openedSettings(HWND page);

// Control helpers for the pages.
std::string dialogItemText(HWND page, int id);
void setDialogItemText(HWND page, int id, const std::string& text);

}  // namespace zede::plugin
