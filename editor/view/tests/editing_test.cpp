// The editing logic of a document window driven as its window drives it:
// keys, characters and the mouse, checked on the text, the undo history,
// the caret, the selection and the scroll position.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace zede::wren::test {

class EditingTest : public ViewTest {
 protected:
  // Sends key presses without releases, so Shift or F2 counts as held until the test calls keyUp
  // itself.
  void press(EditKey key, int times = 1, bool ctrl = false) {
    for (int i = 0; i < times; ++i) editor->keyDown(key, ctrl);
  }
  // Hands over one byte at a time, so control bytes such as \b, \r and \x1b reach the editor just
  // as typed letters do.
  void type(const std::string& text) {
    for (char c : text) editor->character(c);
  }
};

namespace {

// Two moves and three more under Shift select bytes 2 to 5. The plain Left then steps from the
// moving end, 5 to 4, instead of jumping to the start of the old selection.
TEST_F(EditingTest, ShiftExtendsTheSelectionAndAPlainMoveDropsIt) {
  open("abcdefgh\n");
  press(kKeyRight, 2);
  press(kKeyShift);
  press(kKeyRight, 3);
  editor->keyUp(kKeyShift);
  EXPECT_EQ(selection(), "cde");
  press(kKeyLeft);
  EXPECT_FALSE(editor->view().selectionActive);
  EXPECT_EQ(caret(), 4);
}

// The second Shift is pressed with the caret at 2, but the anchor stays at 0, so two more moves
// give bytes 0 to 4.
TEST_F(EditingTest, ShiftAgainGoesOnFromTheSameAnchor) {
  open("abcdefgh\n");
  press(kKeyShift);
  press(kKeyRight, 2);
  editor->keyUp(kKeyShift);
  press(kKeyShift);
  press(kKeyRight, 2);
  editor->keyUp(kKeyShift);
  EXPECT_EQ(selection(), "abcd");
  // A Shift tap alone leaves no selection.
  press(kKeyRight);
  press(kKeyShift);
  editor->keyUp(kKeyShift);
  EXPECT_FALSE(editor->view().selectionActive);
}

// Removing the selection and putting in the letter are separate records: the first undo takes out
// the J, the second brings back "hello" and leaves the history empty.
TEST_F(EditingTest, TypingOverASelectionReplacesItAndUndoesInTwoSteps) {
  open("hello world\n");
  press(kKeyShift);
  press(kKeyRight, 5);
  editor->keyUp(kKeyShift);
  type("J");
  EXPECT_EQ(text(), "J world\n");
  EXPECT_EQ(caret(), 1);
  editor->undo();
  EXPECT_EQ(text(), " world\n");
  EXPECT_EQ(caret(), 0);
  editor->undo();
  EXPECT_EQ(text(), "hello world\n");
  EXPECT_FALSE(host.undoEnabled);
}

// The tabs are repeated only when something other than tabs stands before the caret: the line of
// two tabs gets a bare break. A break inside a line, as in the last case, puts the tab in front of
// the rest, "b".
TEST_F(EditingTest, EnterRepeatsTheTabsThatBeginTheLine) {
  struct Case {
    const char* text;
    int32_t caret;
    const char* after;
  } cases[] = {
      {"\t\tcode\n", 6, "\t\tcode\n\t\t\n"},
      {"\t\t\n", 2, "\t\t\n\n"},
      {"plain\n", 5, "plain\n\n"},
      {"\tab\n", 2, "\ta\n\tb\n"},
  };
  for (const Case& c : cases) {
    Document fresh;
    fill(fresh, "a.txt", c.text);
    EditorView view(fresh, renderer, measure, host, modes);
    view.resize(12000, 2700);
    view.setCaret(c.caret);
    view.character('\r');
    EXPECT_EQ(bodyOf(fresh), c.after) << c.text;
    // Every byte put in is its own undo step.
    while (fresh.undoLast() >= 0) {
    }
    EXPECT_EQ(bodyOf(fresh), c.text);
  }
}

// At position 0 there is nothing to delete and no record may appear. From 2 the b goes and the
// caret stands at 1; undo puts the byte back and the caret behind it again.
TEST_F(EditingTest, BackspaceDeletesTheByteBeforeTheCaretAsADeletedByte) {
  open("abc\n");
  type("\b");
  EXPECT_EQ(text(), "abc\n");
  EXPECT_TRUE(document.undoRecords().empty());
  editor->setCaret(2);
  type("\b");
  EXPECT_EQ(text(), "ac\n");
  EXPECT_EQ(caret(), 1);
  ASSERT_EQ(document.undoRecords().size(), 1u);
  EXPECT_EQ(document.undoRecords()[0].kind, kUndoDeletedChar);
  editor->undo();
  EXPECT_EQ(text(), "abc\n");
  EXPECT_EQ(caret(), 2);
}

// Ctrl+Enter arrives as a line feed, Enter as a carriage return, so the two can be told apart.
// Without a selection neither Escape nor the line feed may leave a byte in the text.
TEST_F(EditingTest, EscapeAndCtrlEnterOnlyDeleteTheSelection) {
  open("abc\n");
  type("\x1b\n");
  EXPECT_EQ(text(), "abc\n");
  press(kKeyShift);
  press(kKeyRight);
  editor->keyUp(kKeyShift);
  type("\x1b");
  EXPECT_EQ(text(), "bc\n");
}

TEST_F(EditingTest, KeysThatCannotMoveBeep) {
  open("one\ntwo\n");
  struct Case {
    EditKey key;
    bool ctrl;
    int32_t caret;
  } cases[] = {
      {kKeyUp, false, 0},         {kKeyPageUp, false, 0}, {kKeyPageUp, true, 4},
      {kKeyPageDown, true, 0},    {kKeyDown, false, 8},   {kKeyPageDown, false, 8},
      {kKeyDelete, false, 8},
  };
  for (const Case& c : cases) {
    editor->setCaret(c.caret);
    // The beep counter runs on through the cases, so each one is judged by the difference.
    int before = host.beeps;
    press(c.key, 1, c.ctrl);
    EXPECT_EQ(host.beeps, before + 1) << "key " << c.key << " at " << c.caret;
  }
  EXPECT_EQ(text(), "one\ntwo\n");
}

// The second line starts at 11 and its line feed stands at 17. Ctrl+End goes to length() - 1,
// which is behind the last line feed: the length counts one byte more than the text, and the "!"
// typed there becomes a new last line.
TEST_F(EditingTest, HomeEndAndTheirCtrlForms) {
  open("first line\nsecond\n");
  editor->setCaret(14);
  press(kKeyHome);
  EXPECT_EQ(caret(), 11);
  press(kKeyEnd);
  EXPECT_EQ(caret(), 17);  // before the LF
  press(kKeyHome, 1, true);
  EXPECT_EQ(caret(), 0);
  press(kKeyEnd, 1, true);
  EXPECT_EQ(caret(), document.length() - 1);
  type("!");
  EXPECT_EQ(text(), "first line\nsecond\n!");
}

// To the right, the dot is a stop of its own and the blanks after "b" are passed together with it,
// 5 to 8. To the left the blanks are a step of their own, 8 to 6, and the word before them the
// next.
TEST_F(EditingTest, CtrlArrowsMoveByWords) {
  open("move.b  d0, d1\n");
  press(kKeyRight, 1, true);
  EXPECT_EQ(caret(), 4);
  press(kKeyRight, 1, true);
  EXPECT_EQ(caret(), 5);
  press(kKeyRight, 1, true);
  EXPECT_EQ(caret(), 8);
  press(kKeyLeft, 1, true);  // back over the blanks only
  EXPECT_EQ(caret(), 6);
  press(kKeyLeft, 1, true);
  EXPECT_EQ(caret(), 5);
}

// The line "ab" can only offer column 2, but the column aimed for stays 6, so the next long line
// gets the caret back at 6 and two moves up end where the test began.
TEST_F(EditingTest, UpAndDownHoldTheColumnAcrossShortLines) {
  open("abcdefgh\nab\nabcdefgh\n");
  editor->setCaret(6);
  editor->followCaret(true);
  press(kKeyDown);
  EXPECT_EQ(editor->view().caret.line, 1);
  EXPECT_EQ(editor->view().caret.column, 2);  // before the LF
  press(kKeyDown);
  EXPECT_EQ(editor->view().caret.column, 6);
  press(kKeyUp, 2);
  EXPECT_EQ(caret(), 6);
}

TEST_F(EditingTest, PageDownMovesByAWindowOfCodeLinesAndTheViewFollows) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\n";
  open(lines);
  press(kKeyPageDown);
  EXPECT_EQ(editor->view().caret.line, 10);
  press(kKeyPageDown);
  EXPECT_EQ(editor->view().caret.line, 20);
  // The caret line's bottom at the window's bottom.
  EXPECT_EQ(editor->view().verticalScroll, 21 * 270 - 10 * 270);
  // The caret line's top is at 20 * 270 = 5400 and the scroll position at 2970, which leaves 2430,
  // the tenth row of the window. The status text counts lines and columns from 1.
  EXPECT_EQ(host.caretY, 9 * 270);
  EXPECT_EQ(host.status[1], "Ln 21, Col 1");
  press(kKeyPageUp, 3);
  EXPECT_EQ(editor->view().caret.line, 0);
  EXPECT_EQ(editor->view().verticalScroll, 0);
}

// The caret stands at 24000 twips in a window of 12000. The scroll position becomes 12380, which
// puts the caret at 11860 with the gutter added, 140 twips inside the right edge.
TEST_F(EditingTest, TheViewScrollsRightForACaretBeyondTheWindow) {
  open(std::string(200, 'x') + "\n");
  press(kKeyEnd);
  const int32_t x = 200 * 120;
  EXPECT_EQ(editor->view().horizontalScroll, x - 12000 + 380);
  EXPECT_EQ(host.caretX, x - editor->view().horizontalScroll + kGutterWidth);
  press(kKeyHome);
  EXPECT_EQ(editor->view().horizontalScroll, 0);
}

// The same 24000 twips of text do not fit one row, so the line's end is reached by going down, and
// the horizontal bar has nothing to scroll.
TEST_F(EditingTest, WithWordWrapTheHorizontalBarStaysAtZero) {
  settings.editWordWrap = true;
  open(std::string(200, 'x') + "\n");
  press(kKeyEnd);
  EXPECT_EQ(editor->view().horizontalScroll, 0);
  EXPECT_FALSE(host.bars[kScrollHorizontal].enabled);
  EXPECT_EQ(host.bars[kScrollHorizontal].position, 0);
  EXPECT_GT(editor->view().verticalScroll, -1);
  EXPECT_GT(host.caretY, 0);  // on a continuation row
}

// Both views are given the same modes object, so Insert pressed in one window switches the other
// too. The second Insert switches back: the R is put in before the y instead of replacing it.
TEST_F(EditingTest, OverwriteModeIsTheEditorsNotOneWindows) {
  open("abc\n");
  Document other;
  fill(other, "b.txt", "xyz\n");
  EditorView second(other, renderer, measure, host, modes);
  second.resize(12000, 2700);
  press(kKeyInsert);  // in the first window
  second.character('Q');
  EXPECT_EQ(bodyOf(other), "Qyz\n");
  press(kKeyInsert);
  second.character('R');
  EXPECT_EQ(bodyOf(other), "QRyz\n");
}

// A replaced byte leaves no undo record, so only the modified flag tells of it. In "ZW" the Z
// replaces the c, while the W meets the line feed and is inserted, which does make a record. Enter
// adds a break only on the last line; elsewhere it just moves the caret.
TEST_F(EditingTest, OverwriteReplacesWithoutRecordingButNeverALineFeed) {
  open("abc\ndef\n");
  press(kKeyInsert);
  EXPECT_TRUE(modes.overwrite);
  EXPECT_EQ(host.status[2], "OVR");
  type("XY");
  EXPECT_EQ(text(), "XYc\ndef\n");
  EXPECT_TRUE(document.undoRecords().empty());
  EXPECT_TRUE(document.modified);
  type("ZW");  // the W goes in before the LF
  EXPECT_EQ(text(), "XYZW\ndef\n");
  EXPECT_EQ(document.undoRecords().size(), 1u);
  type("\r");  // not the last line: to the start of the next one
  EXPECT_EQ(text(), "XYZW\ndef\n");
  EXPECT_EQ(caret(), 5);
  editor->setCaret(document.length() - 1);
  type("\r");  // the last line: a line break
  EXPECT_EQ(text(), "XYZW\ndef\n\n");
  press(kKeyInsert);
  EXPECT_EQ(host.status[2], "");
}

// While F2 is held, Shift picks the case instead of selecting: passing with Shift makes upper
// case, without it lower case. So "Hello" becomes "HELLO" and End then lowers the W. After F2 is
// released, Home passes over the same bytes without changing them.
TEST_F(EditingTest, F2ChangesTheCaseOfWhatTheCaretPassesOver) {
  open("Hello World\n");
  press(kKeyF2);
  press(kKeyShift);
  press(kKeyRight, 5);
  editor->keyUp(kKeyShift);
  EXPECT_EQ(text(), "HELLO World\n");
  press(kKeyEnd);
  EXPECT_EQ(text(), "HELLO world\n");
  editor->keyUp(kKeyF2);
  EXPECT_FALSE(editor->view().selectionActive);
  EXPECT_TRUE(document.undoRecords().empty());
  EXPECT_TRUE(document.modified);
  press(kKeyHome);
  EXPECT_EQ(text(), "HELLO world\n");
}

// Deleting the two selected bytes is one undo step, so a single undo brings both back.
TEST_F(EditingTest, DeleteTakesTheSelectionOrTheByteAtTheCaret) {
  open("abcdef\n");
  press(kKeyDelete);
  EXPECT_EQ(text(), "bcdef\n");
  press(kKeyShift);
  press(kKeyRight, 2);
  editor->keyUp(kKeyShift);
  press(kKeyDelete);
  EXPECT_EQ(text(), "def\n");
  EXPECT_FALSE(editor->view().selectionActive);
  editor->undo();
  EXPECT_EQ(text(), "bcdef\n");
}

// The caret stays at 3 after the paste, in front of the new text. Cut and paste are one step each,
// whatever their length, so two undos restore the first text.
TEST_F(EditingTest, CopyCutAndPaste) {
  open("one two\n");
  editor->copy();
  EXPECT_FALSE(host.hasClipboard);  // nothing selected
  press(kKeyShift);
  press(kKeyRight, 4);
  editor->keyUp(kKeyShift);
  editor->copy();
  EXPECT_EQ(host.clipboard, "one ");
  editor->cut();
  EXPECT_EQ(text(), "two\n");
  press(kKeyEnd);
  host.clipboard = "a\nb";
  editor->paste();
  EXPECT_EQ(text(), "twoa\nb\n");
  EXPECT_EQ(caret(), 3);  // before what was pasted
  editor->undo();
  EXPECT_EQ(text(), "two\n");
  editor->undo();
  EXPECT_EQ(text(), "one two\n");
}

// A point ten twips into the third byte's cell belongs to column 2.
TEST_F(EditingTest, AClickPlacesTheCaretAndADragSelects) {
  open("abcdefgh\nijklmnop\n");
  editor->mouseDown(kGutterWidth + 2 * 120 + 10, 10);
  EXPECT_EQ(caret(), 2);
  EXPECT_TRUE(host.captured);
  editor->mouseUp();
  EXPECT_FALSE(editor->view().selectionActive);
  EXPECT_FALSE(host.captured);

  // The drag runs from position 1 to column 3 of the second line, which begins at 9, so it ends at
  // 12 and takes in the line feed between. The mouse is captured only between button down and
  // button up.
  editor->mouseDown(kGutterWidth + 1 * 120 + 10, 10);
  editor->mouseMove(kGutterWidth + 3 * 120 + 10, 270 + 10);
  editor->mouseUp();
  EXPECT_EQ(selection(), "bcdefgh\nijk");
  EXPECT_EQ(caret(), 12);

  // The gutter takes no clicks.
  editor->mouseDown(100, 10);
  EXPECT_EQ(caret(), 12);
}

// The anchor is set at 5 in "abxyz" and the three undos leave a text of three bytes. An anchor not
// moved along would point beyond the end, and the next mouse move would build a selection from it.
TEST_F(EditingTest, AnUndoInTheMiddleOfADragKeepsTheSelectionInTheText) {
  open("ab\n");
  editor->setCaret(2);
  type("xyz");
  editor->mouseDown(kGutterWidth + 5 * 120 + 10, 10);  // the anchor after the z
  editor->undo();
  editor->undo();
  editor->undo();
  editor->mouseMove(kGutterWidth + 10, 10);
  editor->mouseUp();
  EXPECT_EQ(text(), "ab\n");
  EXPECT_LT(editor->view().selectionStart, document.length());
  // The anchor went back with the letters undone: it stands where they
  // stood, before the line feed.
  EXPECT_EQ(selection(), "ab");
}

// A drag point 500 twips below the window starts the timer, and each tick scrolls and carries the
// caret on while the mouse stands still. Back inside the window the timer stops, but the selection
// still begins at the line first clicked.
TEST_F(EditingTest, ADragBeyondTheWindowScrollsOnTheTimer) {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "line\n";
  open(lines);
  editor->mouseDown(kGutterWidth + 10, 10);
  editor->mouseMove(kGutterWidth + 10, 10 * 270 + 500);
  EXPECT_TRUE(host.timer);
  editor->dragTimer();
  editor->dragTimer();
  EXPECT_GT(editor->view().verticalScroll, 0);
  EXPECT_GT(editor->view().caret.line, 10);
  editor->mouseMove(kGutterWidth + 10, 10);
  EXPECT_FALSE(host.timer);
  editor->mouseUp();
  EXPECT_TRUE(editor->view().selectionActive);
  EXPECT_EQ(selection().substr(0, 5), "line\n");
}

// Fifty lines and the empty one after them are 51 rows, 13770 twips. The last scroll position is
// that less the window height, 11070, and larger or negative requests are brought back into the
// range.
TEST_F(EditingTest, ScrollBarsMoveByTheScrollSpeedAndStayInRange) {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "line\n";
  open(lines);
  RecordingSurface screen;
  editor->paint(screen);
  EXPECT_EQ(editor->documentHeight(), 51 * 270);
  EXPECT_EQ(host.bars[kScrollVertical].range, 51 * 270);
  EXPECT_TRUE(host.bars[kScrollVertical].enabled);
  editor->scroll(kScrollVertical, EditorView::kLineForward);
  // One line step is the scrollSpeed setting, 160 by default, not the height of a line.
  EXPECT_EQ(editor->view().verticalScroll, 160);
  editor->scroll(kScrollVertical, EditorView::kPageForward);
  EXPECT_EQ(editor->view().verticalScroll, 160 + 2700);
  editor->scroll(kScrollVertical, EditorView::kSetPosition, 1 << 20);
  EXPECT_EQ(editor->view().verticalScroll, 51 * 270 - 2700);
  editor->scroll(kScrollVertical, EditorView::kLineBack, 0);
  EXPECT_EQ(editor->view().verticalScroll, 51 * 270 - 2700 - 160);
  editor->scroll(kScrollVertical, EditorView::kSetPosition, -5);
  EXPECT_EQ(editor->view().verticalScroll, 0);
  // The caret is placed, not followed.
  EXPECT_EQ(caret(), 0);
}

TEST_F(EditingTest, GoToLineDropsTheSelectionAndShowsTheLine) {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "line\n";
  open(lines);
  press(kKeyShift);
  press(kKeyRight);
  editor->keyUp(kKeyShift);
  editor->goToLine(30);
  EXPECT_FALSE(editor->view().selectionActive);
  EXPECT_EQ(caret(), 150);
  EXPECT_EQ(editor->view().verticalScroll, 31 * 270 - 2700);
}

}  // namespace
}  // namespace zede::wren::test
