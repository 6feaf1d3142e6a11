// The window's readers of the text on a document cut into blocks of a few
// bytes: searches, the clipboard, typing over a line's end and drawing all
// meet lines at the ends of blocks and texts that run over them.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace zede::wren::test {
namespace {

class BlockReadersTest : public ViewTest {
 protected:
  BlockReadersTest() : ViewTest(8) {}

  // Lines "row0" ... that differ from each other, of 5 to 9 bytes.
  static std::string rows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "row" + std::to_string(i) + std::string(i % 5, '-') + "\n";
    return text;
  }
  std::string breakMark() const { return std::string(1, static_cast<char>(settings.crChar)); }
};

TEST_F(BlockReadersTest, SearchesFindTextsThatRunOverLineAndBlockEnds) {
  const std::string text = rows(12);
  open(text);
  // Each pair of neighbouring lines joined by a line break, found where a
  // plain string finds it, forward and backward, in either case.
  for (int i = 0; i + 1 < 12; ++i) {
    SCOPED_TRACE(i);
    std::string line = "w" + std::to_string(i) + std::string(i % 5, '-');
    std::string find = line + breakMark() + "ROW" + std::to_string(i + 1);
    size_t expected = text.find(line + "\nrow" + std::to_string(i + 1));
    ASSERT_NE(expected, std::string::npos);
    editor->setCaret(0);
    ASSERT_TRUE(editor->search(find, false, true));
    EXPECT_EQ(editor->caretPosition(), static_cast<int32_t>(expected));
    editor->setCaret(static_cast<int32_t>(text.size()) - 1);
    ASSERT_TRUE(editor->search(find, false, false));
    EXPECT_EQ(editor->caretPosition(), static_cast<int32_t>(expected));
    EXPECT_FALSE(editor->search(find, true, true));  // "ROW" is not there in that case
  }
}

TEST_F(BlockReadersTest, ReplaceAllChangesMatchesOverBlockEnds) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "ab\ncd-" + std::to_string(i) + "\n";
  open(text);
  editor->replaceAll("b" + breakMark() + "c", "X", true);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "aXd-" + std::to_string(i) + "\n";
  EXPECT_EQ(this->text(), expected);
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(BlockReadersTest, TheClipboardTakesAndGivesRangesOverManyBlocks) {
  const std::string text = rows(20);
  open(text);
  struct Range {
    int32_t from, to;
  };
  for (Range range : {Range{0, 40}, Range{7, 8}, Range{3, 90}, Range{15, 16}, Range{50, 120}}) {
    SCOPED_TRACE(range.from);
    editor->setCaret(range.from);
    editor->view().selectionStart = range.from;
    editor->view().selectionEnd = range.to;
    editor->view().selectionActive = true;
    EXPECT_EQ(selection(), text.substr(range.from, range.to - range.from));
    editor->cut();
    EXPECT_EQ(host.clipboard, text.substr(range.from, range.to - range.from));
    EXPECT_EQ(this->text(), text.substr(0, range.from) + text.substr(range.to));
    EXPECT_TRUE(linesAgree(document));
    editor->paste();
    EXPECT_EQ(this->text(), text);
    EXPECT_TRUE(linesAgree(document));
  }
}

TEST_F(BlockReadersTest, TypingOverTheLastByteOfEachLineKeepsItsLineBreak) {
  open(rows(8));
  modes.overwrite = true;
  std::string expected;
  for (int i = 0; i < 8; ++i) {
    std::string line = "row" + std::to_string(i) + std::string(i % 5, '-');
    editor->setCaret(document.lineStart(i) + static_cast<int32_t>(line.size()) - 1);
    editor->character('#');
    editor->character('!');  // over the line break: put in before it
    line.back() = '#';
    expected += line + "!\n";
  }
  EXPECT_EQ(text(), expected);
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(BlockReadersTest, EveryLineIsDrawnWholeOnItsRow) {
  const int kRows = 9;  // the window shows ten
  open(rows(kRows));
  measure.bytes.clear();
  editor->paint(measure);
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE(i);
    std::string line = "row" + std::to_string(i) + std::string(i % 5, '-');
    const DrawnText* drawn = measure.find(line);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->y, i * 270);
  }
}

}  // namespace
}  // namespace zede::wren::test
