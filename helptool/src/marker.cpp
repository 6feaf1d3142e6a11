/*
 * Tells marker lines from ordinary ones and turns a marker number back into its spelling, both
 * from one table indexed by that number.
 */
#include "marker.h"

#include <array>

#include "help_text.h"

namespace wrenhelp {
namespace {

// Entries must stay in the order of enum Marker; slot 0 stands for kNoMarker.
constexpr std::array<std::string_view, kMarkerCount + 1> kSpellings = {
    "",       "\\title", "\\b",      "\\e",     "\\i",     "\\in",
    "\\out",  "\\mod",   "\\iom",    "\\prog",  "\\rout",  "\\const",
    "\\var",  "\\module", "\\macro", "\\table", "\\image",
};

}  // namespace

std::string_view markerSpelling(int marker) {
  return marker > 0 && marker <= kMarkerCount ? kSpellings[marker] : std::string_view();
}

MarkerMatch MatchMarker(std::string_view line) {
  std::string trimmed = trim(line);
  if (trimmed.size() <= 1 || trimmed[0] != '\\') return {};
  // Without a separator the line is ordinary: "\prog X" yields kNoMarker.
  std::size_t separator = trimmed.find_first_of(":;");
  if (separator == std::string::npos) return {};
  std::string_view keyword = std::string_view(trimmed).substr(0, separator);
  for (int marker = 1; marker <= kMarkerCount; ++marker) {
    if (equalsIgnoringCase(keyword, kSpellings[marker])) {
      return {marker, trimmed.substr(separator + 1)};
    }
  }
  return {};
}

}  // namespace wrenhelp
