#pragma once
// A plug-in's messages as message boxes owned by the window it was given.
#include <windows.h>

#include "user_messages.h"

namespace zede::plugin {

class MessageBoxes : public UserMessages {
 public:
  explicit MessageBoxes(HWND owner) : owner_(owner) {}
  void show(const UserMessage& message) override;
  bool askYesNo(const std::string& text, const std::string& caption) override;

 private:
  HWND owner_;
};

}  // namespace zede::plugin
