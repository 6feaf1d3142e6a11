#include "error_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixed_text.h"

namespace zede::wren {
namespace {

// The last four members are compared only when a match is expected, so failing cases leave them
// out.
struct MatchCase {
  const char* pattern;
  const char* line;
  bool matches;
  const char* file = "";
  int lineNumber = 0;
  int column = 1;
  const char* text = "";
};

class PatternMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatch, CapturesWhatThePatternNames) {
  const MatchCase& c = GetParam();
  ErrorMessage message;
  // Set beforehand, as the match leaves the file alone when the pattern has no $f: "$l" on a
  // number still yields main.asm.
  message.file = "main.asm";
  ASSERT_EQ(c.matches, matchErrorPattern(c.pattern, c.line, message));
  if (!c.matches) return;
  EXPECT_EQ(c.file, message.file);
  EXPECT_EQ(c.lineNumber, message.line);
  EXPECT_EQ(c.column, message.column);
  EXPECT_EQ(c.text, message.text);
}

// A blank in a pattern takes a run of blanks and tabs but needs at least one, so "a b" fails on
// "ab". "$$" stands for a dollar sign: on "a.c$42" the name ends at the dollar and $l reads 42. An
// unknown letter such as $x, or a lone $ at the end, takes nothing from the line. A number too
// large for an int becomes 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Elements, PatternMatch,
    testing::Values(
        MatchCase{"$f($l) : $m", "main.c(12) : missing semicolon", true, "main.c", 12, 1, "missing semicolon"},
        // The pattern tarn's messages need.
        MatchCase{"$f $l:$c $m", "DEFS.ASM 7:13 Undefined symbol", true, "DEFS.ASM", 7, 13, "Undefined symbol"},
        MatchCase{"$f $l:$c $m", "DEFS.ASM\t7:13   Undefined symbol", true, "DEFS.ASM", 7, 13, "Undefined symbol"},
        MatchCase{"$f $l:$c $m", "ZEDE macro assembler v1.5.0", false},
        MatchCase{"$f $l:$c $m", "NOBLANKS", false},
        // Only the kind letter: every line, with the defaults.
        MatchCase{"", "anything at all", true, "main.asm", 0, 1, ""},
        MatchCase{"$l", "x12", false},
        MatchCase{"line $l", "line ", false},
        MatchCase{"$c", "", false},
        MatchCase{"$f:$l", "no colon here", false},
        MatchCase{"$f", "whole line.c", true, "whole line.c", 0, 1, ""},
        MatchCase{"$f$$$l", "a.c$42", true, "a.c", 42, 1, ""},
        MatchCase{"$$$l", "42", false},
        MatchCase{"$x$l", "42", true, "main.asm", 42, 1, ""},
        MatchCase{"$l:$c$", "3:4", true, "main.asm", 3, 4, ""},
        MatchCase{"a b", "a  \t b", true, "main.asm", 0, 1, ""},
        MatchCase{"a b", "ab", false},
        // After $m the position stays where the message began.
        MatchCase{"Error: $m$l", "Error: 17 is odd", true, "main.asm", 17, 1, "17 is odd"},
        MatchCase{"$f:$l:$c: error: $m", "x.c:3:9: warning: unused", false},
        MatchCase{"$l", "99999999999999", true, "main.asm", 2147483647, 1, ""}));

// A name that holds the character ending it (a blank, a drive's colon) is
// read whole when that file is there, and only then.
TEST(PatternMatch, ANameHoldingItsEndIsReadWholeWhenTheFileIsThere) {
  // Stands in for the disk, so that the result does not depend on files present where the test
  // runs.
  const FileIsThere isThere = [](std::string_view name) {
    return name == "MY PROG.ASM" || name == "A B C.ASM" || name == "C:\\src\\a.c";
  };
  // In the first line the name MY would leave PROG.ASM where $l needs a number, so the name must
  // reach on to the next blank, which is allowed because MY PROG.ASM is there. OTHER PROG.ASM is
  // not there and the line fails. In the last case MY reads the line by itself and is taken
  // although isThere would deny it.
  const MatchCase cases[] = {
      {"$f $l:$c $m", "MY PROG.ASM 12:6 Unknown mnemonic", true, "MY PROG.ASM", 12, 6, "Unknown mnemonic"},
      {"$f $l:$c $m", "A B C.ASM\t3:1 x", true, "A B C.ASM", 3, 1, "x"},
      {"$f:$l: $m", "C:\\src\\a.c:7: error", true, "C:\\src\\a.c", 7, 1, "error"},
      {"$f $l:$c $m", "warning: DEFS.ASM 12:1 unused", false},
      {"$f $l:$c $m", "OTHER PROG.ASM 12:6 Unknown mnemonic", false},
      {"$f $l:$c $m", "Load /usr/share/zede/HC11.PRO rev 1", false},
      // The shorter name still wins where it reads the line.
      {"$f $l:$c $m", "MY 1:2 PROG.ASM 12:6 x", true, "MY", 1, 2, "PROG.ASM 12:6 x"},
  };
  for (const MatchCase& c : cases) {
    ErrorMessage message;
    message.file = "main.asm";
    ASSERT_EQ(c.matches, matchErrorPattern(c.pattern, c.line, message, isThere)) << c.line;
    if (!c.matches) continue;
    EXPECT_EQ(c.file, message.file);
    EXPECT_EQ(c.lineNumber, message.line);
    EXPECT_EQ(c.column, message.column);
    EXPECT_EQ(c.text, message.text);
  }
  ErrorMessage message;
  EXPECT_FALSE(matchErrorPattern("$f $l:$c $m", "MY PROG.ASM 12:6 x", message)) << "without a way to look";
}

TEST(ErrorFilePath, AbsoluteAndUnsavedNamesAreUsedAsTheyAre) {
  EXPECT_EQ("C:\\src\\x.asm", errorFilePath("C:\\src\\x.asm", "D:\\other"));
  // Left without the folder although it is relative, unlike x.asm below.
  EXPECT_EQ("Untitled3.asm", errorFilePath("Untitled3.asm", "D:\\other"));
  EXPECT_EQ(std::string("D:\\other") + kPathSeparator + "x.asm", errorFilePath("x.asm", "D:\\other"));
}

// Flattens each marker to path|line|column|text, so one vector comparison checks content, number
// and order.
class RecordingSink : public ErrorMarkerSink {
 public:
  void addErrorMarker(const std::string& path, const ErrorMessage& message) override {
    markers.push_back(path + "|" + std::to_string(message.line) + "|" + std::to_string(message.column) + "|" +
                      message.text);
  }
  std::vector<std::string> markers;
};

// The temporary file is opened in binary mode, so CR LF reaches the parser unchanged. It must be
// rewound to be read from the start, and closing it, which is left to the caller, also deletes it.
std::FILE* captureOf(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fputs(text.c_str(), file);
  std::rewind(file);
  return file;
}

// Fixes main.asm as the default file and S: as the folder for relative names; in() builds the
// paths expected from that.
int parse(const std::string& output, const std::vector<std::string>& patterns, RecordingSink& sink,
          std::string& fatal) {
  std::FILE* capture = captureOf(output);
  int result = parseErrors(capture, "main.asm", "S:", patterns, sink, fatal);
  std::fclose(capture);
  return result;
}

std::string in(const char* name) { return std::string("S:") + kPathSeparator + name; }

TEST(ParseErrors, ErrorsCountAndOtherKindsOnlyMark) {
  RecordingSink sink;
  std::string fatal;
  // A line is tried against every pattern and does not stop at its first match. The MAIN.ASM line
  // therefore gives an E marker and then one from the bare W, in pattern order. The five lines
  // give 1 + 2 + 2 + 2 + 1 = 8 markers, of which the two from E are counted.
  int errors = parse(
      "ZEDE macro assembler\r\n"
      "MAIN.ASM 3:5 Unknown mnemonic\r\n"
      "warning: DEFS.ASM 12:1 unused\n"
      "C:\\lib\\IO.ASM 4:2 Bad operand\n"
      "2 errors\n",
      {"E$f $l:$c $m", "Wwarning: $f $l:$c $m", "W", "Ino such lines"}, sink, fatal);
  EXPECT_EQ(2, errors);
  EXPECT_EQ((std::vector<std::string>{
                in("main.asm") + "|0|1|",  // the bare kind letter matches every line
                in("MAIN.ASM") + "|3|5|Unknown mnemonic", in("main.asm") + "|0|1|",
                in("DEFS.ASM") + "|12|1|unused", in("main.asm") + "|0|1|", "C:\\lib\\IO.ASM|4|2|Bad operand",
                in("main.asm") + "|0|1|", in("main.asm") + "|0|1|"}),
            sink.markers);
  EXPECT_EQ("", fatal);
}

TEST(ParseErrors, AFatalMessageEndsTheParse) {
  RecordingSink sink;
  std::string fatal;
  // The special code replaces the error count. The fatal line puts its text in fatal and adds no
  // marker, and the line after it is not parsed, so just the first error is marked.
  EXPECT_EQ(kFatalMessageFound,
            parse("A.ASM 1:1 first\nFatal: Cannot open file, last filename: X.INS\nA.ASM 2:1 after\n",
                  {"E$f $l:$c $m", "FFatal: $m"}, sink, fatal));
  EXPECT_EQ("Cannot open file, last filename: X.INS", fatal);
  EXPECT_EQ(1u, sink.markers.size());
}

TEST(ParseErrors, LongLinesAreReadInPieces) {
  RecordingSink sink;
  std::string fatal;
  // The prefix is 10 characters, and 10 + 1013 = 1023 fills the first piece exactly, so the second
  // begins at B.ASM and matches as a line of its own.
  std::string line = "A.ASM 1:1 " + std::string(1013, 'x') + "B.ASM 2:3 tail\n";
  EXPECT_EQ(2, parse(line, {"E$f $l:$c $m"}, sink, fatal));
  ASSERT_EQ(2u, sink.markers.size());
  EXPECT_EQ(in("B.ASM") + "|2|3|tail", sink.markers[1]);
}

// Only a line longer than 1,023 characters (its line end not counted) is
// read in pieces; every piece is tried as a line, so the bare kind letter
// counts them.
TEST(ParseErrors, ALineOfTheLimitIsOneLine) {
  struct Case {
    size_t length;
    const char* end;
    // Pieces expected from the x's alone: 2046 is 2 * 1023 and gives two, 2047 leaves one over and
    // gives three. An empty line still counts as one.
    int lines;
  } cases[] = {
      {1022, "\n", 1}, {1022, "\r\n", 1}, {1023, "\n", 1}, {1023, "\r\n", 1}, {1023, "", 1},
      {1024, "\n", 2}, {1024, "\r\n", 2}, {2046, "\n", 2}, {2047, "\n", 3}, {0, "\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.end[0] == '\r' ? " CR LF" : c.end[0] ? " LF" : " at the end"));
    RecordingSink sink;
    std::string fatal;
    // The added 1 is for "next". Where the end is empty, "next" continues the same line, but the
    // 1023 x's fill the first piece, so it is still read separately and the total is 2.
    EXPECT_EQ(c.lines + 1, parse(std::string(c.length, 'x') + c.end + "next\n", {"E"}, sink, fatal));
  }
}

}  // namespace
}  // namespace zede::wren
