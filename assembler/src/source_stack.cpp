#include "source_stack.h"

#include "line_buffer.h"

namespace tarn {
namespace {

// The file is read by one thread only, so the stream needs no locking.
inline int nextByte(std::FILE* f) {
#ifdef _WIN32
  return _getc_nolock(f);
#else
  return getc_unlocked(f);
#endif
}

}  // namespace

std::string readSourceLine(SourceFrame& frame) {
  if (!frame.file || frame.atEnd) {
    frame.atEnd = true;
    return {};
  }
  char text[kMaxLineLength];
  std::size_t n = 0;
  for (;;) {
    int c = nextByte(frame.file);
    if (c == EOF) {
      frame.atEnd = true;
      break;
    }
    if (c == '\n') break;
    text[n++] = static_cast<char>(c);
    if (n == kMaxLineLength) {
      // A line of exactly the maximum length keeps its own line end.
      int next = nextByte(frame.file);
      if (next == EOF) frame.atEnd = true;
      else if (next != '\n') std::ungetc(next, frame.file);
      break;
    }
  }
  return std::string(text, n);
}

}  // namespace tarn
