// Error marker lines that builds insert above the lines they name.
#include <gtest/gtest.h>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Line i reads "L" followed by i, so an expected text such as "L4" tells at once which line of the
// original stands there.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "L" + std::to_string(i) + "\n";
  return text;
}

class ErrorMarkerTest : public ::testing::Test {
 protected:
  // Twelve numbered lines and a last one without a line feed: 13 lines, indexes 0 to 12.
  void SetUp() override { fill(document, "/src/prog.asm", numberedLines(12) + "last"); }
  Document document;
};

TEST_F(ErrorMarkerTest, AMarkerStandsAboveTheLineAsItWasBeforeAnyMarkers) {
  document.insertErrorMarker(4, 7, "first");
  document.insertErrorMarker(10, 1, "second");
  document.insertErrorMarker(4, 2, "same line");
  EXPECT_EQ(document.lineText(4), "\\error:7|first");
  EXPECT_EQ(document.lineText(5), "\\error:2|same line");
  EXPECT_EQ(document.lineText(6), "L4");
  EXPECT_EQ(document.lineText(12), "\\error:1|second");
  EXPECT_EQ(document.lineText(13), "L10");
  EXPECT_TRUE(linesAgree(document));
  EXPECT_FALSE(document.modified);
  EXPECT_EQ(document.findAttachment(12)->kind, kAttachErrors);
  EXPECT_EQ(document.findAttachment(12)->text, "second");
}

TEST_F(ErrorMarkerTest, MarkersMoveTheAttachmentsOfLaterLinesAndRemovingThemMovesThemBack) {
  Document source;
  fill(source, "/src/a.asm", "NOP\n.ins x.asi\nEND");
  source.insertErrorMarker(0, 1, "bad");
  EXPECT_EQ(source.findAttachment(2)->text, "x.asi");
  source.removeErrorMarkers();
  EXPECT_EQ(bodyOf(source), "NOP\n.ins x.asi\nEND");
  EXPECT_EQ(source.findAttachment(1)->text, "x.asi");
  EXPECT_EQ(source.attachments().size(), 1u);
  EXPECT_TRUE(linesAgree(source));
}

TEST_F(ErrorMarkerTest, LinesPastTheEndAndNegativeLinesAreClamped) {
  document.insertErrorMarker(500, 1, "after");
  document.insertErrorMarker(-3, 1, "before");
  EXPECT_EQ(document.lineText(0), "\\error:1|before");
  EXPECT_EQ(document.lineText(document.lineCount() - 2), "\\error:1|after");
  EXPECT_EQ(document.lineText(document.lineCount() - 1), "last");
}

TEST_F(ErrorMarkerTest, TheMarkerTextIsCutAndKeepsToOneLine) {
  document.insertErrorMarker(0, 1, std::string(400, 'x'));
  // The limit counts the whole line, prefix included, not just the message.
  EXPECT_EQ(document.lineText(0).size(), kErrorMarkerTextMax);
  document.insertErrorMarker(0, 1, "two\nlines");
  EXPECT_EQ(document.lineText(1), "\\error:1|two");
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(ErrorMarkerTest, RemovingMarkersRestoresTheText) {
  const std::string original = bodyOf(document);
  for (int line : {0, 3, 11, 12}) document.insertErrorMarker(line, 1, "m");
  document.removeErrorMarkers();
  EXPECT_EQ(bodyOf(document), original);
  EXPECT_TRUE(document.attachments().empty());
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(ErrorMarkerTest, UndoStillFindsItsPlaceAfterMarkersCameAndWent) {
  const std::string original = bodyOf(document);
  TextCursor cursor = document.cursorAt(document.lineStart(8));
  document.insertText(cursor, "typed ");
  TextCursor other = document.cursorAt(document.lineStart(9) + 1);
  document.deleteChar(other);
  document.insertErrorMarker(2, 1, "above both");
  document.insertErrorMarker(9, 1, "between");
  EXPECT_GE(document.undoLast(), 0);
  document.removeErrorMarkers();
  EXPECT_GE(document.undoLast(), 0);
  EXPECT_EQ(bodyOf(document), original);
}

}  // namespace
}  // namespace zede::wren::test
