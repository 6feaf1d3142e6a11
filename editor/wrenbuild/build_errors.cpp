#include "build_errors.h"

#include <cstdlib>

#include "document.h"

namespace zede::wren {

namespace {
constexpr char kMarker[] = "\\error:";
constexpr size_t kMarkerLength = sizeof kMarker - 1;
}  // namespace

std::vector<ReportedError> errorsMarkedIn(const Document& document) {
  std::vector<ReportedError> errors;
  int32_t markersSoFar = 0;
  for (int32_t index = 0; index < document.lineCount(); ++index) {
    std::string text = document.lineText(index);
    if (text.compare(0, kMarkerLength, kMarker) != 0) continue;
    size_t bar = text.find('|', kMarkerLength);
    ReportedError error;
    // A marker stands before the line of the number the compiler gave,
    // counted without the markers above it.
    error.line = index - markersSoFar;
    error.column = std::atoi(text.c_str() + kMarkerLength);
    error.message = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    errors.push_back(error);
    ++markersSoFar;
  }
  return errors;
}

}  // namespace zede::wren
