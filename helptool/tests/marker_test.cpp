// Recognising documentation markers.
#include <gtest/gtest.h>

#include "marker.h"

namespace wrenhelp {
namespace {

// A line and what MatchMarker must make of it; kNoMarker goes with an empty text.
struct MarkerCase {
  const char* line;
  int marker;
  const char* text;
};

// Some keywords begin with another one, such as \i, \in and \mod, \module, so the whole word up to
// the separator has to match; stopping at a prefix would pick the wrong marker.
TEST(MatchMarker, RecognisesEachMarkerWithItsText) {
  const MarkerCase cases[] = {
      {"\\title:Demo", kMarkTitle, "Demo"},        {"\\b: bold", kMarkDescription, " bold"},
      {"\\e:", kMarkCodeOnly, ""},                 {"\\i:info", kMarkInfo, "info"},
      {"\\in:A", kMarkIn, "A"},                    {"\\out:B", kMarkOut, "B"},
      {"\\mod:X", kMarkMod, "X"},                  {"\\iom:more", kMarkInOutMod, "more"},
      {"\\prog:P", kMarkProgram, "P"},             {"\\rout:R", kMarkRoutine, "R"},
      {"\\const:C", kMarkConstant, "C"},           {"\\var:V", kMarkVariable, "V"},
      {"\\module:M", kMarkModule, "M"},            {"\\macro:Q", kMarkMacro, "Q"},
      {"\\table:T", kMarkTable, "T"},              {"\\image:logo.bmp", kMarkImage, "logo.bmp"},
  };
  for (const MarkerCase& c : cases) {
    MarkerMatch match = MatchMarker(c.line);
    EXPECT_EQ(match.marker, c.marker) << c.line;
    EXPECT_EQ(match.text, c.text) << c.line;
  }
}

// The line is trimmed before it is cut at the first colon or semicolon. Blanks at its ends
// therefore go, while one right after the separator stays: "\t\in:\tX" gives "\tX". The marker has
// to open the trimmed line, which is why one behind an assembler comment sign does not count.
TEST(MatchMarker, SeparatorCaseAndBlanks) {
  const MarkerCase cases[] = {
      {"\\PROG;X", kMarkProgram, "X"},
      {"\\Title: A", kMarkTitle, " A"},
      {"\\TITLE;B;c:d", kMarkTitle, "B;c:d"},          // the first separator wins
      {"\\rout:A:B", kMarkRoutine, "A:B"},
      {"  \\prog:Main | Main program  ", kMarkProgram, "Main | Main program"},  // line trimmed first
      {"\t\\in:\tX", kMarkIn, "\tX"},
      {"\\prog X", kNoMarker, ""},                     // no separator
      {"\\title :x", kNoMarker, ""},                   // keyword followed by a blank
      {"\\titles:x", kNoMarker, ""},
      {"\\:x", kNoMarker, ""},
      {"\\", kNoMarker, ""},
      {"x\\prog:P", kNoMarker, ""},
      {"; \\prog:P", kNoMarker, ""},
      {"", kNoMarker, ""},
      {"\\unknown:x", kNoMarker, ""},
  };
  for (const MarkerCase& c : cases) {
    MarkerMatch match = MatchMarker(c.line);
    EXPECT_EQ(match.marker, c.marker) << c.line;
    EXPECT_EQ(match.text, c.text) << c.line;
  }
}

}  // namespace
}  // namespace wrenhelp
