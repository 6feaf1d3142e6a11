/*
 * Scans a line by index without needing a terminating zero, since both functions stop at
 * line.length.
 */
#include "source_scan.h"

namespace zede::wren {

size_t skipBlanks(LineView line, size_t at) {
  while (at < line.length && isBlank(line.bytes[at])) ++at;
  return at;
}

std::string takeUntil(LineView line, size_t at, const char* stops, size_t stopCount,
                      size_t* end) {
  size_t i = at;
  for (; i < line.length; ++i) {
    bool stop = false;
    for (size_t k = 0; k < stopCount && !stop; ++k) stop = line.bytes[i] == stops[k];
    if (stop) break;
  }
  // When no stop byte occurs, end receives line.length; otherwise it is the index of the stop
  // byte, which is not part of the returned text.
  if (end) *end = i;
  return std::string(line.bytes + at, i - at);
}

}  // namespace zede::wren
