#pragma once
// For tests: the messages a plug-in would have shown, in order, and the
// answers its questions get.
#include <deque>
#include <vector>

#include "user_messages.h"

namespace zede::plugin {

class RecordedMessages : public UserMessages {
 public:
  void show(const UserMessage& message) override { shown.push_back(message); }
  bool askYesNo(const std::string& text, const std::string& caption) override {
    shown.push_back({text, caption});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<UserMessage> shown;
  // Yes or No for each question in turn; No once they run out.
  std::deque<bool> answers;
};

}  // namespace zede::plugin
