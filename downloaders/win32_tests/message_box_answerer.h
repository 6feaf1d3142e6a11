#pragma once
// Answers the message boxes that the code under test shows on the thread
// that made the answerer: each box's caption and text are kept, and it is
// closed with the next of the given answers (the last one repeats).
#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zede::testing {

struct ShownBox {
  std::string caption;
  std::string text;
  bool operator==(const ShownBox& other) const { return caption == other.caption && text == other.text; }
};

class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(std::vector<int> answers = {IDOK})
      : thread_(GetCurrentThreadId()), answers_(std::move(answers)), watcher_([this] { watch(); }) {}
  ~MessageBoxAnswerer() {
    stop_ = true;
    watcher_.join();
  }
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  std::vector<ShownBox> shown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  static BOOL CALLBACK visit(HWND window, LPARAM self) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window))
      reinterpret_cast<MessageBoxAnswerer*>(self)->answer(window);
    return TRUE;
  }

  void answer(HWND box) {
    if (!answered_.insert(box).second) return;
    char caption[256] = "", text[1024] = "";
    GetWindowTextA(box, caption, sizeof caption);
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    int button;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      button = answers_[std::min(shown_.size(), answers_.size() - 1)];
      shown_.push_back({caption, text});
    }
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }

  void watch() {
    while (!stop_) {
      EnumThreadWindows(thread_, visit, LPARAM(this));
      // A closed box's handle may come back for the next one.
      for (auto box = answered_.begin(); box != answered_.end();)
        box = IsWindow(*box) ? std::next(box) : answered_.erase(box);
      Sleep(20);
    }
  }

  const DWORD thread_;
  const std::vector<int> answers_;
  mutable std::mutex mutex_;
  std::vector<ShownBox> shown_;
  std::set<HWND> answered_;
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace zede::testing
