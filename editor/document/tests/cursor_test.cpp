// Cursor moves and character classes.
#include <gtest/gtest.h>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Two lines: "ab, cd" (LF at 6) and "ef" then the end mark at 9.
class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override { fill(document, "/x/notes.txt", "ab, cd\nef"); }

  // Moves from `position` and answers where the cursor went, checking its
  // fields against a cursor made from that position.
  int32_t moveFrom(int32_t position, int mode) {
    TextCursor cursor = document.cursorAt(position);
    document.moveCursor(cursor, mode);
    TextCursor expected = document.cursorAt(cursor.position);
    EXPECT_EQ(cursor.line, expected.line);
    EXPECT_EQ(cursor.column, expected.column);
    EXPECT_EQ(cursor.lineStart, expected.lineStart);
    return cursor.position;
  }

  Document document;
};

TEST_F(CursorTest, LeftAndRightStepOneByteAcrossLineEnds) {
  EXPECT_EQ(moveFrom(0, kMoveLeft), 0);
  EXPECT_EQ(moveFrom(7, kMoveLeft), 6);  // onto the LF of the line before
  EXPECT_EQ(moveFrom(6, kMoveRight), 7);
  EXPECT_EQ(moveFrom(9, kMoveRight), 9);  // the end mark is the last place
  EXPECT_EQ(moveFrom(8, kMoveRight), 9);
}

TEST_F(CursorTest, FromLineColumnAndFromPosition) {
  TextCursor cursor;
  cursor.line = 1;
  cursor.column = 1;
  document.moveCursor(cursor, kMoveFromLineColumn);
  EXPECT_EQ(cursor.position, 8);
  EXPECT_EQ(cursor.lineStart, 7);

  cursor = TextCursor{};
  cursor.position = 6;
  document.moveCursor(cursor, kMoveFromPosition);
  EXPECT_EQ(cursor.line, 0);
  EXPECT_EQ(cursor.column, 6);
  cursor.position = 7;
  document.moveCursor(cursor, kMoveFromPosition);
  EXPECT_EQ(cursor.line, 1);
  EXPECT_EQ(cursor.column, 0);
}

TEST_F(CursorTest, WordMovesSkipARunOfOneClassThenBlanks) {
  struct Case {
    int32_t from;
    int mode;
    int32_t to;
  } cases[] = {
      {0, kMoveWordRight, 2},  // "ab" then no blank
      {2, kMoveWordRight, 4},  // "," then the blank
      {4, kMoveWordRight, 7},  // "cd" then the LF
      {7, kMoveWordRight, 9},  // "ef" up to the end mark
      {9, kMoveWordLeft, 6},  // back over "ef", then over the LF
      {7, kMoveWordLeft, 6},  // the LF is the run
      {6, kMoveWordLeft, 3},  // "cd", then the blank
      {3, kMoveWordLeft, 2},  // ","
      {2, kMoveWordLeft, 0},
      {0, kMoveWordLeft, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(moveFrom(c.from, c.mode), c.to) << "from " << c.from << " mode " << c.mode;
}

TEST(CharClass, DelimitersSpacesAndWords) {
  Document document;
  const std::string delimiters = ".,;:-+\"*%&/()=?'|@!$\\\xA7\xB0";
  fill(document, "/x/a.txt", delimiters + " \t\nAz09_#[]{}<>~^\xA6");
  for (size_t i = 0; i < delimiters.size(); ++i)
    EXPECT_EQ(document.charClass(static_cast<int32_t>(i)), kCharDelimiter) << delimiters[i];
  for (size_t i = delimiters.size(); i < delimiters.size() + 3; ++i)
    EXPECT_EQ(document.charClass(static_cast<int32_t>(i)), kCharSpace);
  for (int32_t i = static_cast<int32_t>(delimiters.size()) + 3; i < document.length(); ++i)
    EXPECT_EQ(document.charClass(i), kCharWord) << document.byteAt(i);
}

}  // namespace
}  // namespace zede::wren::test
