#pragma once
// Drives modal dialogs on the test's own thread: a thread timer, which the
// dialog's modal loop dispatches, finds the dialog by its caption and hands
// it to the test's code, which then works the controls with plain
// SendMessage calls and may use every gtest assertion. Whatever the code
// leaves open is cancelled, so a failing case cannot hang.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zede::wren::testing_support {

class ModalDriver {
 public:
  using Drive = std::function<void(HWND)>;

  // `drive` runs once, as soon as a visible window of this thread has the
  // caption.
  static void when(const std::string& caption, Drive drive) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, tick);
    pending()[timer] = {caption, std::move(drive)};
  }

  // Drops what never came (a box that must not appear).
  static void forget() {
    for (const auto& entry : pending()) KillTimer(nullptr, entry.first);
    pending().clear();
  }

  // The dialog's direct child that holds the control: the page shown.
  static HWND childWith(HWND parent, int control) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgItem(child, control)) return child;
    return nullptr;
  }

 private:
  struct Pending {
    std::string caption;
    Drive drive;
  };
  static std::map<UINT_PTR, Pending>& pending() {
    static std::map<UINT_PTR, Pending> waiting;
    return waiting;
  }

  struct Search {
    const std::string* caption;
    HWND found;
  };
  static BOOL CALLBACK visit(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<Search*>(search);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    if (IsWindowVisible(window) && *s->caption == text) {
      s->found = window;
      return FALSE;
    }
    return TRUE;
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR timer, DWORD) {
    auto it = pending().find(timer);
    if (it == pending().end()) return;
    Search search{&it->second.caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), visit, LPARAM(&search));
    if (!search.found) return;
    KillTimer(nullptr, timer);
    Drive drive = std::move(it->second.drive);
    pending().erase(it);
    drive(search.found);
    if (IsWindow(search.found) && IsWindowVisible(search.found))
      SendMessageA(search.found, WM_COMMAND, IDCANCEL, 0);
  }
};

// Control helpers for the drivers: what the user does and sees.
inline void command(HWND page, int id, int code = BN_CLICKED) {
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(GetDlgItem(page, id)));
}

inline void chooseComboEntry(HWND page, int id, int index) {
  SendDlgItemMessageA(page, id, CB_SETCURSEL, WPARAM(index), 0);
  command(page, id, CBN_SELCHANGE);
}

inline void chooseListEntry(HWND page, int id, int index) {
  SendDlgItemMessageA(page, id, LB_SETCURSEL, WPARAM(index), 0);
  command(page, id, LBN_SELCHANGE);
}

inline std::string controlText(HWND page, int id) {
  char text[4096] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

inline std::vector<std::string> listEntries(HWND page, int id, bool combo) {
  std::vector<std::string> entries;
  const LRESULT count = SendDlgItemMessageA(page, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[512] = "";
    SendDlgItemMessageA(page, id, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), LPARAM(text));
    entries.push_back(text);
  }
  return entries;
}

inline std::string comboSelectionText(HWND page, int id) {
  const LRESULT index = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  if (index < 0) return "";
  char text[512] = "";
  SendDlgItemMessageA(page, id, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
  return text;
}

inline bool shown(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }

}  // namespace zede::wren::testing_support
