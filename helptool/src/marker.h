#pragma once
// Documentation markers: a backslash keyword at the start of a source line.
#include <string>
#include <string_view>

namespace wrenhelp {

// Numbered as the filter reports them; 0 is an ordinary line.
enum Marker {
  kNoMarker = 0,
  kMarkTitle, kMarkDescription, kMarkCodeOnly, kMarkInfo, kMarkIn, kMarkOut, kMarkMod,
  kMarkInOutMod, kMarkProgram, kMarkRoutine, kMarkConstant, kMarkVariable, kMarkModule,
  kMarkMacro, kMarkTable, kMarkImage,
  kMarkerCount = kMarkImage
};

// The marker as spelled in the table ("\rout"); empty for kNoMarker.
std::string_view markerSpelling(int marker);

struct MarkerMatch {
  int marker = kNoMarker;
  std::string text;  // everything after the separator, untrimmed
};

MarkerMatch MatchMarker(std::string_view line);

}  // namespace wrenhelp
