#include "source_stack.h"

#include "line_buffer.h"

namespace tarn {

std::string readSourceLine(SourceFrame& frame) {
  std::string line;
  if (!frame.file || frame.atEnd) {
    frame.atEnd = true;
    return line;
  }
  for (;;) {
    int c = std::getc(frame.file);
    if (c == EOF) {
      frame.atEnd = true;
      break;
    }
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
    if (line.size() == kMaxLineLength) {
      // A line of exactly the maximum length keeps its own line end.
      int next = std::getc(frame.file);
      if (next == EOF) frame.atEnd = true;
      else if (next != '\n') std::ungetc(next, frame.file);
      break;
    }
  }
  return line;
}

}  // namespace tarn
