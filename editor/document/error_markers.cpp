// Error marker lines: "\error:<column>|<message>" lines that a build puts
// above the lines its messages name. They are not the user's changes: they
// leave the modified flag and the undo history alone (the history's
// positions move with them).
#include <algorithm>

#include "document.h"

namespace zede::wren {

void Document::insertErrorMarker(int32_t sourceLine, int32_t column, const std::string& message) {
  // The source line counts the lines as they were before any marker.
  int32_t target = std::max(sourceLine, 0);
  int32_t lineIndex = 0;
  int32_t position = 0;
  int32_t seen = 0;
  int32_t last = lineCount() - 1;
  while (lineIndex < last && (lines_[lineIndex].type == kLineError || seen < target)) {
    if (lines_[lineIndex].type != kLineError) ++seen;
    position += static_cast<int32_t>(lines_[lineIndex].length);
    ++lineIndex;
  }
  std::string line = "\\error:" + std::to_string(column) + "|" +
                     message.substr(0, message.find_first_of("\r\n"));
  line = line.substr(0, kErrorMarkerTextMax) + "\n";
  rawInsert(position, line.data(), static_cast<int32_t>(line.size()), nullptr);
  shiftUndoPositions(position, static_cast<int32_t>(line.size()));
}

void Document::removeErrorMarkers() {
  // From the last line up, so the starts of the lines above stay.
  int32_t start = length();
  for (int32_t lineIndex = lineCount() - 1; lineIndex >= 0; --lineIndex) {
    int32_t length = static_cast<int32_t>(lines_[lineIndex].length);
    start -= length;
    if (lines_[lineIndex].type != kLineError) continue;
    int32_t from = start;
    int32_t count = length;
    if (lineIndex == lineCount() - 1) {
      // The last line keeps the end mark; the break before it goes instead.
      count = length - 1;
      if (from > 0) {
        --from;
        ++count;
      }
    }
    rawDelete(from, count, nullptr);
    shiftUndoPositions(from, -count);
  }
}

}  // namespace zede::wren
