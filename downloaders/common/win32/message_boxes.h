#pragma once
// A download's messages as message boxes owned by the window Download was
// given.
#include <windows.h>

#include "download_messages.h"

namespace zede::downloaders {

class MessageBoxes : public DownloadMessages {
 public:
  explicit MessageBoxes(HWND owner) : owner_(owner) {}
  void tell(const std::string& text, const char* caption) override;
  bool askYesNo(const std::string& text, const char* caption) override;

 private:
  HWND owner_;
};

}  // namespace zede::downloaders
