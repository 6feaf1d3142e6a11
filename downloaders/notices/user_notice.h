#pragma once
// A message box that a download shows, described without Win32: the Win32
// layer shows it, tests record it.
#include <string>

namespace zede::downloaders {

enum class NoticeIcon { kNone, kWarning, kError };

struct Notice {
  std::string text;
  std::string caption;
  NoticeIcon icon = NoticeIcon::kNone;
  // False for the few boxes that have no owner window.
  bool owned = true;
};

class NoticeSink {
 public:
  virtual ~NoticeSink() = default;
  // Returns when the user has closed the box.
  virtual void show(const Notice& notice) = 0;
};

}  // namespace zede::downloaders
