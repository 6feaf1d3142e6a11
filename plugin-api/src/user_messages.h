#pragma once
// What a plug-in tells the user, described without Win32: on Windows each
// message is a message box owned by the window the plug-in was given (the
// build's window), and the console build answers those on the console;
// tests record them.
#include <string>

namespace zede::plugin {

enum class MessageIcon { kNone, kWarning, kError };

struct UserMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::kNone;
  // False for the few boxes that have no owner window.
  bool owned = true;
};

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // Returns when the user has closed the box.
  virtual void show(const UserMessage& message) = 0;
  // A question with the buttons Yes and No; true for Yes.
  virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;

  // A plain message with an OK button.
  void tell(const std::string& text, const std::string& caption) { show({text, caption}); }
};

}  // namespace zede::plugin
