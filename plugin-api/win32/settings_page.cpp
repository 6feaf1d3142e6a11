#include "settings_page.h"

#include <cstring>
#include <exception>
#include <vector>

#include "data_block.h"

namespace zede::plugin {

namespace {

// The editor's buffer lives with the page window rather than in a global, so
// two pages of the same plug-in cannot overwrite each other's.
char* keptBuffer(HWND window) { return reinterpret_cast<char*>(GetWindowLongPtrA(window, DWLP_USER)); }

void writeBack(char* buffer, const std::string& settings) {
  size_t length = settings.size() < size_t(kSettingsBufferSize - 1) ? settings.size() : size_t(kSettingsBufferSize - 1);
  std::memcpy(buffer, settings.data(), length);
  buffer[length] = '\0';
}

}  // namespace

INT_PTR settingsPageProc(const SettingsPage& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      SetWindowLongPtrA(window, DWLP_USER, LONG_PTR(buffer));
      if (page.show) {
        try {
          page.show(window, buffer ? std::string(buffer, strnlen(buffer, kSettingsBufferSize - 1)) : std::string());
        } catch (const std::exception&) {
          // A page left blank is better than an exception across the boundary.
        }
      }
      return TRUE;
    }
    case WM_DESTROY: {
      char* buffer = keptBuffer(window);
      if (buffer && page.collect) {
        try {
          writeBack(buffer, page.collect(window));
        } catch (const std::exception&) {
          // The buffer keeps the settings the page was opened with.
        }
      }
      SetWindowLongPtrA(window, DWLP_USER, 0);
      return TRUE;
    }
    default:
      if (!page.react) return FALSE;
      try {
        return page.react(window, message, wParam, lParam);
      } catch (const std::exception&) {
        return FALSE;
      }
  }
}

std::string openedSettings(HWND page) {
  const char* buffer = keptBuffer(page);
  return buffer ? std::string(buffer, strnlen(buffer, kSettingsBufferSize - 1)) : std::string();
}

std::string dialogItemText(HWND page, int id) {
  HWND item = GetDlgItem(page, id);
  if (!item) return {};
  std::vector<char> text(size_t(GetWindowTextLengthA(item)) + 1);
  int length = GetWindowTextA(item, text.data(), int(text.size()));
  return std::string(text.data(), length > 0 ? size_t(length) : 0);
}

void setDialogItemText(HWND page, int id, const std::string& text) { SetDlgItemTextA(page, id, text.c_str()); }

}  // namespace zede::plugin
