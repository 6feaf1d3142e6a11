// The four primitive changes, the line table and attachments they keep up,
// and undo.
#include <gtest/gtest.h>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Checks how single changes to a small assembler text affect the bytes, the line table, the
// attachments of inclusion lines and the undo and redo histories. SetUp gives a text with line
// starts at 0, 11, 15 and 26 and the end mark at 29, and the positions in the cases rest on that
// layout. A change goes in through a cursor; bodyOf, linesAgree and attachments() then read the
// result back. UndoTest builds on the same fixture and runs one change of each kind through undo
// and redo. The later cases use fresh documents to reach the growth limits of the buffer and the
// line table.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override { fill(document, "/src/prog.asm", ".ins a.asi\nNOP\n.ins b.asi\nEND"); }

  std::vector<std::pair<int32_t, std::string>> attachments() const {
    std::vector<std::pair<int32_t, std::string>> list;
    for (const LineAttachment& attachment : document.attachments())
      list.emplace_back(attachment.line, attachment.text);
    // Sorted by line and then text, so the expected lists do not depend on the order in which the
    // document keeps its attachments.
    std::sort(list.begin(), list.end());
    return list;
  }

  Document document;
};

using Lines = std::vector<std::pair<int32_t, std::string>>;

TEST_F(EditTest, InsertingALineBreakSplitsTheLineAndMovesLaterAttachmentsDown) {
  TextCursor cursor = document.cursorAt(document.lineStart(1) + 1);  // N|OP
  document.insertChar(cursor, '\n');
  EXPECT_EQ(bodyOf(document), ".ins a.asi\nN\nOP\n.ins b.asi\nEND");
  EXPECT_TRUE(linesAgree(document));
  EXPECT_EQ(cursor.line, 2);
  EXPECT_EQ(cursor.column, 0);
  EXPECT_EQ(cursor.lineStart, cursor.position);
  EXPECT_EQ(attachments(), (Lines{{0, "a.asi"}, {3, "b.asi"}}));
  EXPECT_TRUE(document.modified);
}

TEST_F(EditTest, DeletingALineBreakMergesTheLinesAndMovesLaterAttachmentsUp) {
  TextCursor cursor = document.cursorAt(document.lineStart(1) - 1);  // the LF of line 0
  int32_t firstId = 0;
  for (const LineAttachment& attachment : document.attachments())
    if (attachment.line == 0) firstId = attachment.id;
  document.deleteChar(cursor);
  EXPECT_EQ(bodyOf(document), ".ins a.asiNOP\n.ins b.asi\nEND");
  EXPECT_TRUE(linesAgree(document));
  // The merged line is classified again: a new attachment with the new text.
  EXPECT_EQ(attachments(), (Lines{{0, "a.asiNOP"}, {1, "b.asi"}}));
  // Merging gives the line a new attachment with a new id, unlike a change inside the argument,
  // which keeps the id.
  EXPECT_NE(document.findAttachment(0)->id, firstId);
}

TEST_F(EditTest, ChangingTheArgumentKeepsTheAttachmentAndItsId) {
  int32_t id = document.findAttachment(2)->id;
  TextCursor cursor = document.cursorAt(document.lineStart(2) + 5);  // .ins |b.asi
  document.insertChar(cursor, 'x');
  ASSERT_NE(document.findAttachment(2), nullptr);
  EXPECT_EQ(document.findAttachment(2)->text, "xb.asi");
  EXPECT_EQ(document.findAttachment(2)->id, id);
}

TEST_F(EditTest, InsertTextLeavesTheCursorAndSplitsEveryLine) {
  TextCursor cursor = document.cursorAt(document.lineStart(1));
  TextCursor before = cursor;
  document.insertText(cursor, ".ins c.asi\nX\n");
  EXPECT_EQ(cursor.position, before.position);
  EXPECT_EQ(cursor.line, before.line);
  EXPECT_TRUE(linesAgree(document));
  EXPECT_EQ(attachments(), (Lines{{0, "a.asi"}, {1, "c.asi"}, {4, "b.asi"}}));
}

TEST_F(EditTest, DeleteRangeAcrossLinesPutsTheCursorAtItsStart) {
  // The higher end, 17, comes first and the lower, 3, second. Bytes 3 to 16 go, which leaves ".in"
  // joined to "ns b.asi".
  int32_t a = document.lineStart(2) + 2;
  int32_t b = document.lineStart(0) + 3;
  TextCursor cursor;
  document.deleteRange(cursor, a, b);  // the ends in either order
  EXPECT_EQ(bodyOf(document), ".inns b.asi\nEND");
  EXPECT_EQ(cursor.position, 3);
  EXPECT_EQ(cursor.line, 0);
  EXPECT_EQ(cursor.column, 3);
  EXPECT_TRUE(linesAgree(document));
  EXPECT_EQ(attachments(), (Lines{}));  // ".inns" is no word of the list
}

TEST_F(EditTest, TheEndMarkCannotBeDeleted) {
  TextCursor cursor = document.cursorAt(document.length() - 1);
  document.deleteChar(cursor);
  TextCursor range;
  // The end lies past the text and has to be cut back to the end mark, so that one byte remains.
  document.deleteRange(range, 0, document.length() + 10);
  EXPECT_EQ(document.length(), 1);
  EXPECT_EQ(document.byteAt(0), kEndMark);
  EXPECT_TRUE(linesAgree(document));
  EXPECT_TRUE(document.attachments().empty());
}

// Each change, its record, and what undoing it gives.
struct UndoCase {
  const char* name;
  // Serves twice: it picks the change to make and is the kind expected in the record.
  int kind;
  int32_t recordPosition;
  // Differs from the record's position for a deleted byte: undo puts the byte back at 12 and
  // leaves the caret behind it, at 13.
  int32_t caretAfterUndo;
  // Differs for an inserted byte: redo puts it in at 12 and leaves the caret after it, at 13.
  int32_t caretAfterRedo;
};

class UndoTest : public EditTest, public ::testing::WithParamInterface<UndoCase> {
 protected:
  void change(int kind) {
    TextCursor cursor = document.cursorAt(12);  // N|OP on line 1
    switch (kind) {
      case kUndoInsertedChar: document.insertChar(cursor, '\n'); break;
      case kUndoDeletedChar: document.deleteChar(cursor); break;
      case kUndoInsertedText: document.insertText(cursor, "pasted\ntext"); break;
      // Takes bytes 12 to 24, "OP", its line feed and ".ins b.asi", but not the line feed at 25.
      // Undo must therefore bring back an attachment as well as text.
      case kUndoDeletedRange: document.deleteRange(cursor, 12, 25); break;
    }
  }
};

// The attachments are compared by line and text, not by id, since a line that was removed and put
// back may be classified anew.
TEST_P(UndoTest, RecordsOneChangeAndUndoingRestoresTheText) {
  const UndoCase& c = GetParam();
  const std::string original = bodyOf(document);
  change(c.kind);
  ASSERT_EQ(document.undoRecords().size(), 1u);
  EXPECT_EQ(document.undoRecords().back().kind, c.kind);
  EXPECT_EQ(document.undoRecords().back().position, c.recordPosition);
  EXPECT_EQ(document.undoLast(), c.caretAfterUndo);
  EXPECT_EQ(bodyOf(document), original);
  EXPECT_TRUE(linesAgree(document));
  EXPECT_TRUE(document.undoRecords().empty());  // undo does not record
  EXPECT_EQ(attachments(), (Lines{{0, "a.asi"}, {2, "b.asi"}}));
  // With the history empty, -1 tells the caller that nothing was undone; loops elsewhere stop on
  // it.
  EXPECT_EQ(document.undoLast(), -1);
}

// Redo has to leave a full undo record behind, so the change can be undone a second time with the
// same caret.
TEST_P(UndoTest, RedoMakesTheUndoneChangeAgainAndRecordsItForUndo) {
  const UndoCase& c = GetParam();
  const std::string original = bodyOf(document);
  change(c.kind);
  const std::string changed = bodyOf(document);
  document.undoLast();
  ASSERT_TRUE(document.canRedo());
  EXPECT_EQ(document.redoLast(), c.caretAfterRedo);
  EXPECT_EQ(bodyOf(document), changed);
  EXPECT_TRUE(linesAgree(document));
  EXPECT_FALSE(document.canRedo());
  EXPECT_EQ(document.redoLast(), -1);
  ASSERT_EQ(document.undoRecords().size(), 1u);
  EXPECT_EQ(document.undoRecords().back().kind, c.kind);
  EXPECT_EQ(document.undoLast(), c.caretAfterUndo);
  EXPECT_EQ(bodyOf(document), original);
}

// The numbers in each case are the record position, the caret after undo and the caret after redo.
INSTANTIATE_TEST_SUITE_P(
    EveryChange, UndoTest,
    ::testing::Values(UndoCase{"InsertedChar", kUndoInsertedChar, 12, 12, 13},
                      UndoCase{"DeletedChar", kUndoDeletedChar, 12, 13, 12},
                      UndoCase{"InsertedText", kUndoInsertedText, 12, 12, 12},
                      UndoCase{"DeletedRange", kUndoDeletedRange, 12, 12, 12}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(EditTest, UndoRunsBackThroughManyChangesInOrder) {
  const std::string original = bodyOf(document);
  TextCursor cursor = document.cursorAt(0);
  for (char c : std::string("abc\ndef")) document.insertChar(cursor, c);
  // The seven typed bytes left the cursor at 7. The range takes "c", the line feed, "def" and the
  // first two bytes of the old text, so the deletion crosses a line end and the seam between new
  // and old text.
  document.deleteRange(cursor, 2, 9);
  document.deleteChar(cursor);
  TextCursor end = document.cursorAt(document.length() - 1);
  document.insertText(end, "\ntail");
  while (document.undoLast() >= 0) ASSERT_TRUE(linesAgree(document));
  EXPECT_EQ(bodyOf(document), original);
}

TEST_F(EditTest, RedoRunsForwardAgainUntilANewChangeEndsIt) {
  TextCursor cursor = document.cursorAt(0);
  for (char c : std::string("abc\ndef")) document.insertChar(cursor, c);
  document.deleteRange(cursor, 2, 9);
  TextCursor end = document.cursorAt(document.length() - 1);
  document.insertText(end, "\ntail");
  const std::string changed = bodyOf(document);
  // The loop needs no body: undoLast does the work and its -1 ends it.
  while (document.undoLast() >= 0) {
  }
  while (document.redoLast() >= 0) ASSERT_TRUE(linesAgree(document));
  EXPECT_EQ(bodyOf(document), changed);

  // A change of the user's own, recorded or not, leaves nothing to redo.
  document.undoLast();
  TextCursor start = document.cursorAt(0);
  document.insertChar(start, 'z');
  EXPECT_FALSE(document.canRedo());
  document.undoLast();
  // The undo just before made 'z' available to redo, so canRedo turning false is the work of this
  // insertion, even though its last argument keeps it out of the undo history.
  document.insertChar(start, 'y', true);
  EXPECT_FALSE(document.canRedo());
  // Saving to its own name empties both histories.
  document.undoLast();
  document.clearUndo();
  EXPECT_FALSE(document.canRedo());
}

TEST_F(EditTest, ErrorMarkersLeaveWhatCanBeRedoneInPlace) {
  TextCursor cursor = document.cursorAt(document.lineStart(3));  // END
  document.insertChar(cursor, 'X');
  document.undoLast();
  document.insertErrorMarker(1, 1, "above");
  document.redoLast();
  EXPECT_EQ(document.lineText(4), "XEND");
  document.undoLast();
  // Removing the marker moves the text back up, and the position kept for redo must follow again.
  document.removeErrorMarkers();
  document.redoLast();
  EXPECT_EQ(bodyOf(document), ".ins a.asi\nNOP\n.ins b.asi\nXEND");
}

TEST_F(EditTest, ACursorLeftBehindByAChangeIsPutBackInTheText) {
  // As a window's caret is when a change it did not follow shortened the
  // text under it: the change goes in at the end instead of past it.
  TextCursor stale = document.cursorAt(document.length() - 1);
  TextCursor start = document.cursorAt(0);
  document.deleteRange(start, 0, 11);
  // The cursor still says 29, but after losing 11 bytes the text has its end mark at 18, so the
  // byte goes in there.
  document.insertChar(stale, 'x');
  EXPECT_EQ(bodyOf(document), "NOP\n.ins b.asi\nENDx");
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(EditTest, ADeletedRangeHoldingAZeroByteComesBackWhole) {
  TextCursor cursor = document.cursorAt(0);
  // The length is passed because the text holds a zero byte, at which a plain C string would end.
  // The undo record must keep the length for the same reason.
  document.insertText(cursor, std::string("a\0b", 3).data(), size_t{3});
  document.deleteRange(cursor, 0, 3);
  document.undoLast();
  EXPECT_EQ(bodyOf(document).substr(0, 3), std::string("a\0b", 3));
}

TEST_F(EditTest, TheBufferGrowsInSteps) {
  Document fresh;
  TextCursor cursor = fresh.cursorAt(0);
  // With the end mark the length becomes 65535, one below the capacity, so the buffer does not
  // grow yet.
  std::string block(65534, 'z');
  fresh.insertText(cursor, block.data(), block.size());
  EXPECT_EQ(fresh.capacity(), 65536);
  fresh.insertChar(cursor, 'z');  // length reaches the capacity
  EXPECT_EQ(fresh.capacity(), 131072);
  EXPECT_EQ(fresh.length(), 65536);
}

TEST_F(EditTest, TheLineTableGrowsInStepsOf4096) {
  Document fresh;
  EXPECT_EQ(fresh.lineCapacity(), 4096);
  // 4096 line feeds make 4097 lines, one more than the first table holds.
  std::string lines(4096, '\n');
  TextCursor cursor = fresh.cursorAt(0);
  fresh.insertText(cursor, lines.data(), lines.size());
  EXPECT_EQ(fresh.lineCount(), 4097);
  EXPECT_EQ(fresh.lineCapacity(), 8192);
}

TEST_F(EditTest, ALineLongerThan65535BytesStaysInTheTable) {
  Document fresh;
  std::string line(70000, 'q');
  TextCursor cursor = fresh.cursorAt(0);
  fresh.insertText(cursor, line.data(), line.size());
  // 70000 bytes and the end mark. A 16-bit length would wrap to 4465.
  EXPECT_EQ(fresh.line(0).length, 70001u);
  EXPECT_TRUE(linesAgree(fresh));
}

}  // namespace
}  // namespace zede::wren::test
