#pragma once
// Where a download's messages go: message boxes owned by the build's window,
// or a test's record of them.
#include <string>

namespace zede::downloaders {

class DownloadMessages {
 public:
  virtual ~DownloadMessages() = default;
  // A message with an OK button.
  virtual void tell(const std::string& text, const char* caption) = 0;
  // A question with the buttons Yes and No; true for Yes.
  virtual bool askYesNo(const std::string& text, const char* caption) = 0;
};

}  // namespace zede::downloaders
