/*
 * Writes console text at once and tracks whether its last line is unfinished.
 */
#include "console.h"

namespace tarn {

void Console::write(const std::string& text) {
  if (text.empty()) return;
  out_ << text;
  out_.flush();
  midLine_ = text.back() != '\n';
}

void Console::beginLine() {
  if (midLine_) write("\n");
}

}  // namespace tarn
