#pragma once
// Notices shown as message boxes owned by the window a download was given.
#include <windows.h>

#include "user_notice.h"

namespace zede::downloaders {

class MessageBoxNotices : public NoticeSink {
 public:
  explicit MessageBoxNotices(HWND owner) : owner_(owner) {}
  void show(const Notice& notice) override;

 private:
  HWND owner_;
};

}  // namespace zede::downloaders
