#pragma once
// Drives a modal dialog from its own thread: a thread timer runs the steps
// in order, each on a tick of the dialog's message loop. A step that opens
// a nested modal loop (a common dialog) lets the following steps run inside
// it. A step answers false to be tried again on the next tick.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zede::wren::test {

class ModalScript {
 public:
  using Step = std::function<bool()>;

  explicit ModalScript(DWORD patienceMs = 10000) : patience_(patienceMs) {}
  ~ModalScript() { stop(); }
  ModalScript& then(Step step) {
    steps_.push_back(std::move(step));
    done_.push_back(false);
    active_.push_back(false);
    return *this;
  }
  // Before the dialog is opened.
  void start() {
    current_ = this;
    lastProgress_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 20, tick);
  }
  bool finished() const {
    for (bool done : done_)
      if (!done) return false;
    return true;
  }

 private:
  void stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    if (current_ == this) current_ = nullptr;
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* script = current_;
    if (!script) return;
    size_t next = 0;
    while (next < script->steps_.size() && (script->done_[next] || script->active_[next])) ++next;
    if (next == script->steps_.size()) return;
    if (GetTickCount() - script->lastProgress_ > script->patience_) {
      ADD_FAILURE() << "step " << next << " of the dialog script never completed";
      script->stop();
      closeEveryDialog();
      return;
    }
    script->active_[next] = true;
    bool done = script->steps_[next]();
    if (current_ != script) return;
    script->active_[next] = false;
    if (done) {
      script->done_[next] = true;
      script->lastProgress_ = GetTickCount();
    }
  }

  static BOOL CALLBACK cancelDialog(HWND window, LPARAM) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  static void closeEveryDialog() {
    EnumThreadWindows(GetCurrentThreadId(), cancelDialog, 0);
  }

  static inline ModalScript* current_ = nullptr;
  std::vector<Step> steps_;
  std::vector<bool> done_, active_;
  UINT_PTR timer_ = 0;
  DWORD patience_;
  DWORD lastProgress_ = 0;
};

struct DialogSearch {
  const char* caption;  // null: any
  int childId;          // 0: any
  HWND found;
};

inline BOOL CALLBACK matchDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  char name[16] = "", caption[128] = "";
  GetClassNameA(window, name, sizeof name);
  GetWindowTextA(window, caption, sizeof caption);
  if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window) &&
      (!search->caption || lstrcmpA(caption, search->caption) == 0) &&
      (search->childId == 0 || GetDlgItem(window, search->childId))) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// A dialog of this thread, by caption and (or) by a control it holds.
inline HWND threadDialog(const char* caption, int childId = 0) {
  DialogSearch search{caption, childId, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), matchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::string textOf(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

inline void press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Selects a list row as a click would (LB_SETCURSEL alone tells nobody).
inline void chooseRow(HWND dialog, int listId, int row) {
  HWND list = GetDlgItem(dialog, listId);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// A picture of the window, cut from the X display, when the tests are asked
// for them (ZEDE_SCREENSHOT_DIR, a Linux folder): Wine starts Linux programs.
inline void screenshot(HWND window, const char* name) {
  const char* folder = std::getenv("ZEDE_SCREENSHOT_DIR");
  if (!folder) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DWORD until = GetTickCount() + 1000;
  while (GetTickCount() < until) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER && message.hwnd == nullptr) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
  RECT area{};
  GetWindowRect(window, &area);
  char command[1024];
  std::snprintf(command, sizeof command,
                "/bin/sh -c \"import -window root -crop %ldx%ld+%ld+%ld +repage '%s/%s.png'\"",
                area.right - area.left, area.bottom - area.top, area.left, area.top, folder, name);
  // The Linux program's handle may be signalled before it has ended, so
  // the picture is waited for: there once its size holds still.
  std::string picture = std::string("Z:") + folder + "/" + name + ".png";
  for (char& c : picture)
    if (c == '/') c = '\\';
  DeleteFileA(picture.c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  LONGLONG lastSize = -1;
  for (int waited = 0; waited < 20000; waited += 200) {
    Sleep(200);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(picture.c_str(), GetFileExInfoStandard, &data)) continue;
    LONGLONG size = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > 0 && size == lastSize) return;
    lastSize = size;
  }
}

}  // namespace zede::wren::test
