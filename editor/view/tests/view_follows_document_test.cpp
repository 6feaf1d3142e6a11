// The view's caret and selection keep agreeing with the text whoever
// changes it, and the commands every editor of the field has: redo, select
// all, no control bytes typed with Ctrl, clipboard line ends.
#include <gtest/gtest.h>

#include "clipboard_text.h"
#include "view_fixture.h"

namespace zede::wren::test {
namespace {

class ViewFollowsDocumentTest : public ViewTest {
 protected:
  void type(const std::string& text) {
    for (char c : text) editor->character(c);
  }
};

TEST_F(ViewFollowsDocumentTest, CaretAndSelectionMoveWithMarkersABuildPutsInAndTakesOut) {
  open(" LDAA #1\n FROB 5\n BRA 0\n NOP\n", "prog.asm");
  const int32_t bra = document.lineStart(2) + 1;
  editor->setCaret(bra);
  editor->keyDown(kKeyShift, false);
  for (int i = 0; i < 3; ++i) editor->keyDown(kKeyRight, false);
  editor->keyUp(kKeyShift);
  ASSERT_EQ(selection(), "BRA");
  const int repaints = host.repaints;

  document.insertErrorMarker(2, 1, "Mnemonic unknown");
  document.insertErrorMarker(1, 1, "above");
  EXPECT_EQ(selection(), "BRA");
  EXPECT_EQ(editor->view().caret.line, 4);
  EXPECT_EQ(document.textRange(caret(), caret() + 2), " 0");
  TextCursor agreed = document.cursorAt(caret());
  EXPECT_EQ(editor->view().caret.lineStart, agreed.lineStart);
  EXPECT_EQ(editor->view().caret.column, 4);
  EXPECT_GT(host.repaints, repaints);
  // The window places the caret again as it paints: below two Code lines
  // and two marker lines, 410 twips each in the Error messages font.
  editor->paint(measure);
  EXPECT_EQ(host.caretY, 2 * 270 + 2 * 410);
  EXPECT_EQ(host.status[1], "Ln 5, Col 5");

  document.removeErrorMarkers();
  EXPECT_EQ(selection(), "BRA");
  EXPECT_EQ(editor->view().caret.line, 2);
  editor->keyDown(kKeyEnd, false);
  type("Q");
  EXPECT_EQ(text(), " LDAA #1\n FROB 5\n BRA 0Q\n NOP\n");
}

TEST_F(ViewFollowsDocumentTest, TheViewsOwnChangesMoveItsCaretOnce) {
  open("ab\ncd\n");
  editor->setCaret(3);
  type("x\r");
  EXPECT_EQ(text(), "ab\nx\ncd\n");
  EXPECT_EQ(caret(), 5);
  EXPECT_EQ(editor->view().caret.line, 2);
  editor->keyDown(kKeyF2, false);
  editor->keyDown(kKeyLeft, false);  // the lower case of the LF: nothing
  editor->keyDown(kKeyLeft, false);
  editor->keyUp(kKeyF2);
  EXPECT_EQ(caret(), 3);
}

TEST_F(ViewFollowsDocumentTest, ControlBytesTypedWithCtrlPutNothingIn) {
  open("text\n");
  editor->setCaret(2);
  for (int byte = 1; byte < 0x20; ++byte) {
    if (byte == kCharBackspace || byte == kCharTab || byte == kCharLineFeed || byte == kCharEnter ||
        byte == kCharEscape)
      continue;
    editor->character(static_cast<char>(byte));
    EXPECT_EQ(text(), "text\n") << "byte " << byte;
  }
  editor->character('\x7F');
  EXPECT_EQ(text(), "text\n");
  EXPECT_TRUE(document.undoRecords().empty());
  // A tab is typed as ever.
  editor->character(kCharTab);
  EXPECT_EQ(text(), "te\txt\n");
}

TEST_F(ViewFollowsDocumentTest, RedoMakesAgainWhatUndoTookBack) {
  open("\n");
  type("ab");
  EXPECT_FALSE(host.redoEnabled);
  editor->undo();
  editor->undo();
  EXPECT_EQ(text(), "\n");
  EXPECT_TRUE(host.redoEnabled);
  editor->redo();
  EXPECT_EQ(text(), "a\n");
  EXPECT_EQ(caret(), 1);
  editor->redo();
  EXPECT_EQ(text(), "ab\n");
  EXPECT_FALSE(host.redoEnabled);
  EXPECT_TRUE(host.undoEnabled);
  editor->redo();
  EXPECT_EQ(text(), "ab\n");
}

TEST_F(ViewFollowsDocumentTest, SelectAllTakesTheWholeTextAndTheCaretToItsEnd) {
  open("one\ntwo\n");
  editor->setCaret(2);
  editor->selectAll();
  EXPECT_EQ(selection(), "one\ntwo\n");
  EXPECT_EQ(caret(), document.length() - 1);
  type("x");
  EXPECT_EQ(text(), "x");
  Document empty;
  EditorView emptyView(empty, renderer, measure, host, modes);
  emptyView.selectAll();
  EXPECT_FALSE(emptyView.view().selectionActive);
}

TEST(ClipboardLineEndsTest, CrLfOnTheClipboardLfInTheDocument) {
  const struct {
    const char* document;
    const char* clipboard;
  } cases[] = {{"", ""}, {"a\nb\n", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"}, {"no break", "no break"}};
  for (const auto& c : cases) {
    EXPECT_EQ(toClipboardLineEnds(c.document), c.clipboard);
    EXPECT_EQ(fromClipboardLineEnds(c.clipboard), c.document);
  }
  // What other programs put there: lone CRs, and CR LF split across nothing.
  EXPECT_EQ(fromClipboardLineEnds("a\rb\r\r\nc\r"), "a\nb\n\nc\n");
}

}  // namespace
}  // namespace zede::wren::test
