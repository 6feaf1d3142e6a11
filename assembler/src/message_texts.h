#pragma once
// The texts of the messages, read from the message file when the first
// one is shown: a run without messages never looks for it.
#include <string>

#include "file_search.h"
#include "message_table.h"

namespace tarn {

class MessageTexts {
 public:
  explicit MessageTexts(FileSearch& search) : search_(search) {}
  std::string text(int code);

 private:
  FileSearch& search_;
  MessageTable table_;
};

}  // namespace tarn
