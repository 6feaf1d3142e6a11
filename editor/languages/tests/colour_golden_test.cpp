// The colour runs of each handler against golden files worked out by hand.
// A .runs file holds one picture per line of its source: each byte of the
// line shows the class of the run that holds it ('.' for none), and "@c"
// stands for a line that is one empty run of class c. The C handler's
// comments across lines make the order of colouring matter, so every file
// is coloured in order and then again line by line from the bottom up.
#include <gtest/gtest.h>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string bytes = readFile(path);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string pictureOf(const Document& document, int32_t length) {
  if (document.runCount == 1 && document.runs[0].length == 0)
    return "@" + std::to_string(document.runs[0].syntaxClass);
  std::string picture(static_cast<size_t>(length), '.');
  int32_t end = 0;
  for (int32_t r = 0; r < document.runCount; ++r) {
    const ColourRun& run = document.runs[r];
    if (run.start < end || run.length <= 0 || run.start + run.length > length)
      return "bad run " + std::to_string(r) + " at " + std::to_string(run.start) + "+" +
             std::to_string(run.length);
    // Two touching runs of one class would not show in a picture.
    if (r > 0 && run.start == end && document.runs[r - 1].syntaxClass == run.syntaxClass)
      return "touching runs of one class at " + std::to_string(run.start);
    for (int32_t i = 0; i < run.length; ++i)
      picture[static_cast<size_t>(run.start + i)] = static_cast<char>('0' + run.syntaxClass);
    end = run.start + run.length;
  }
  return picture;
}

class GoldenColours : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string source = std::string(GOLDEN_DIR) + "/" + GetParam();
    nameWithLanguage(document, source);
    ASSERT_TRUE(document.loadFromFile(source));
    expected = readLines(source + ".runs");
    ASSERT_EQ(static_cast<size_t>(document.lineCount()), expected.size());
  }

  void colour(int32_t line) {
    document.analyseLine(line, document.lineStart(line));
    EXPECT_EQ(pictureOf(document, static_cast<int32_t>(document.line(line).length) - 1),
              expected[line])
        << GetParam() << " line " << line + 1 << ": " << document.lineText(line);
  }

  Document document;
  std::vector<std::string> expected;
};

TEST_P(GoldenColours, WholeFileInOrder) {
  for (int32_t line = 0; line < document.lineCount(); ++line) colour(line);
}

TEST_P(GoldenColours, LineByLineAfterAWholePass) {
  for (int32_t line = 0; line < document.lineCount(); ++line)
    document.analyseLine(line, document.lineStart(line));
  for (int32_t line = document.lineCount() - 1; line >= 0; --line) colour(line);
}

INSTANTIATE_TEST_SUITE_P(Handlers, GoldenColours,
                         ::testing::Values("assembler.asm", "c_source.c", "text.txt"));

TEST(CComments, OpeningAndClosingAnotherLineRecoloursTheLinesAfterIt) {
  Document document;
  std::string source = std::string(GOLDEN_DIR) + "/c_source.c";
  nameWithLanguage(document, source);
  ASSERT_TRUE(document.loadFromFile(source));
  auto colourAll = [&document] {
    std::vector<std::string> pictures;
    for (int32_t line = 0; line < document.lineCount(); ++line) {
      document.analyseLine(line, document.lineStart(line));
      pictures.push_back(pictureOf(document, static_cast<int32_t>(document.line(line).length) - 1));
    }
    return pictures;
  };
  std::vector<std::string> before = colourAll();
  // Line 7 loses its "*/": the comment of line 5 now runs on to line 11.
  int32_t close = document.lineStart(6) + 8;
  TextCursor cursor;
  document.deleteRange(cursor, close, close + 2);
  std::vector<std::string> open = colourAll();
  for (int32_t line = 5; line <= 9; ++line)
    EXPECT_EQ(open[line], std::string(document.line(line).length - 1, '2')) << line;
  EXPECT_EQ(open[10], "2222224");
  EXPECT_EQ(open[11], before[11]);
  EXPECT_EQ(document.line(10).commentState, kCommentCloses);
  document.undoLast();
  EXPECT_EQ(colourAll(), before);
}

TEST(RunLimit, ALineOfManyRunsEndsInOneRunReachingItsEnd) {
  Document document;
  std::string line;
  for (int i = 0; i < 200; ++i) line += "a ";
  fill(document, "/x/a.asm", line + "; end");
  document.analyseLine(0, 0);
  ASSERT_EQ(document.runCount, kMaxColourRuns);
  const ColourRun& last = document.runs[kMaxColourRuns - 1];
  EXPECT_EQ(last.start, 2 * (kMaxColourRuns - 1));
  EXPECT_EQ(last.start + last.length, static_cast<int32_t>(line.size()) + 5);
}

}  // namespace
}  // namespace zede::wren::test
