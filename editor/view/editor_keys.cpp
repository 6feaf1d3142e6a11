// Keys and characters: caret moves, the selection that Shift extends, the
// case change while F2 is held, deleting, typing, overwrite mode.
#include <algorithm>

#include "editor_view.h"

namespace zede::wren {
namespace {

bool isHorizontal(EditKey key) {
  return key == kKeyLeft || key == kKeyRight || key == kKeyHome || key == kKeyEnd;
}

// What Ctrl with a key gives besides the characters with a meaning of their
// own: Tab, Enter, Backspace, Ctrl+Enter and Escape.
bool isControlKeyCharacter(char byte) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20;
  // without the cast, accented letters would be dropped as control characters.
  unsigned char code = static_cast<unsigned char>(byte);
  return (code < 0x20 || code == 0x7F) && byte != kCharTab && byte != kCharEnter &&
         byte != kCharBackspace && byte != kCharLineFeed && byte != kCharEscape;
}

char changedCase(char byte, bool upper) {
  // Only ASCII letters change, 'a' (97) to 'A' (65); other bytes come back as they are, which
  // changeCase takes as nothing to do.
  if (upper && byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 32);
  if (!upper && byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 32);
  return byte;
}

}  // namespace

void EditorView::keyDown(EditKey key, bool ctrl) {
  Document& text = document();
  switch (key) {
    case kKeyShift:
      shiftHeld_ = true;
      // While F2 is held, Shift only picks upper case for afterCaretMove and starts no selection.
      if (f2Held_) return;
      // A selection that ends at the caret is carried on, so its start stays: select 3 to 8,
      // release Shift, press it again at 8, and the next move still extends from 3. This also
      // keeps the start when a held Shift repeats.
      if (!view_.selectionActive || view_.selectionEnd != view_.caret.position)
        view_.selectionStart = view_.caret.position;
      view_.selectionEnd = view_.caret.position;
      view_.selectionActive = true;
      extending_ = true;
      return;
    case kKeyF2:
      f2Held_ = true;
      return;
    case kKeyInsert:
      modes_->overwrite = !modes_->overwrite;
      host_->setStatusText(2, modes_->overwrite ? "OVR" : "");
      return;
    case kKeyDelete:
      if (view_.selectionActive) {
        deleteSelection();
        view_.selectionActive = false;
      } else if (view_.caret.position >= text.length() - 1) {
        host_->beep();
        return;
      } else {
        text.deleteChar(view_.caret);
      }
      keepSelectionInText();
      host_->repaint();
      followCaret(true);
      refreshHistory();
      return;
    case kKeyOther:
      return;
    default: {
      // Kept because a move with F2 held changes the case of what lies between the old and the new
      // position.
      int32_t old = view_.caret.position;
      moveCaretByKey(key, ctrl);
      afterCaretMove(old, isHorizontal(key));
    }
  }
}

void EditorView::keyUp(EditKey key) {
  if (key == kKeyShift) {
    shiftHeld_ = false;
    extending_ = false;
    // Shift pressed and released without a move leaves an empty selection, which is dropped here.
    // One with text in it stays until a caret move without Shift.
    if (view_.selectionActive && view_.selectionStart == view_.selectionEnd)
      view_.selectionActive = false;
  } else if (key == kKeyF2) {
    f2Held_ = false;
  }
}

bool EditorView::moveVertically(int32_t lines) {
  int32_t target = std::clamp(view_.caret.line + lines, 0, document().lineCount() - 1);
  if (target == view_.caret.line) return false;
  view_.caret.line = target;
  PageRequest page;
  page.mode = kPagePointInLine;
  page.surface = measure_;
  page.width = view_.clientWidth;
  // rememberedX_ leaves out the gutter, which the page's points include.
  page.pointX = rememberedX_ + kGutterWidth;
  page.pointY = -(1 << 30);  // the line's first row
  renderer_->renderPage(page, view_);
  return true;
}

void EditorView::moveCaretByKey(EditKey key, bool ctrl) {
  Document& text = document();
  TextCursor& caret = view_.caret;
  const int32_t lastLine = text.lineCount() - 1;
  // Both limits of 1 matter: the inner one prevents a division by zero, and the outer one lets a
  // window lower than one line still move. A height of 600 with lines of 16 gives 37.
  int32_t pageLines =
      std::max(1, view_.clientHeight / std::max(1, renderer_->fonts()[kFontCode].lineHeight));
  switch (key) {
    case kKeyLeft:
      text.moveCursor(caret, ctrl ? kMoveWordLeft : kMoveLeft);
      return;
    case kKeyRight:
      text.moveCursor(caret, ctrl ? kMoveWordRight : kMoveRight);
      return;
    case kKeyUp:
      if (!moveVertically(-1)) host_->beep();
      return;
    case kKeyDown:
      if (!moveVertically(1)) host_->beep();
      return;
    case kKeyHome:
      setCaret(ctrl ? 0 : caret.lineStart);
      return;
    case kKeyEnd:
      // A line's length counts its closing character, so a line starting at 20 with length 6 ends
      // at caret position 25.
      setCaret(ctrl ? text.length() - 1
                    : caret.lineStart + static_cast<int32_t>(text.line(caret.line).length) - 1);
      return;
    case kKeyPageUp:
      if (ctrl || caret.line == 0 || !moveVertically(-pageLines)) host_->beep();
      return;
    case kKeyPageDown:
      if (ctrl || caret.line == lastLine || !moveVertically(pageLines)) host_->beep();
      return;
    default:
      return;
  }
}

void EditorView::afterCaretMove(int32_t oldPosition, bool horizontal) {
  // Runs before the selection is looked at, because changeCase puts the caret and both selection
  // ends back as it found them.
  if (f2Held_) changeCase(oldPosition, view_.caret.position, shiftHeld_);
  if (extending_) {
    view_.selectionEnd = view_.caret.position;
    host_->repaint();
  } else if (view_.selectionActive) {
    view_.selectionActive = false;
    host_->repaint();
  }
  followCaret(horizontal);
  refreshHistory();
}

void EditorView::changeCase(int32_t from, int32_t to, bool upper) {
  Document& text = document();
  int32_t low = std::min(from, to), high = std::max(from, to);
  // Each letter is taken out and put back, which the caret and the
  // selection would follow; the text keeps its length, so they stay.
  const TextCursor caret = view_.caret;
  const int32_t selectionStart = view_.selectionStart, selectionEnd = view_.selectionEnd;
  bool changed = false;
  // The upper end is left out: moving from 7 to 4 or from 4 to 7 changes the characters at 4, 5
  // and 6.
  for (int32_t position = low; position < high; ++position) {
    char byte = text.byteAt(position);
    char wanted = changedCase(byte, upper);
    if (wanted == byte) continue;
    TextCursor at = text.cursorAt(position);
    text.deleteChar(at, true);
    text.insertChar(at, wanted, true);
    changed = true;
  }
  view_.caret = caret;
  view_.selectionStart = selectionStart;
  view_.selectionEnd = selectionEnd;
  // Passing over text that already has the wanted case does not mark the document as modified.
  if (changed) {
    text.modified = true;
    host_->repaint();
  }
}

// Needs a length of at least 1, since clamp requires its lower bound not to exceed its upper one.
void EditorView::keepSelectionInText() {
  const int32_t last = document().length() - 1;
  view_.selectionStart = std::clamp(view_.selectionStart, 0, last);
  view_.selectionEnd = std::clamp(view_.selectionEnd, 0, last);
}

// Answers whether a non-empty selection was there to delete; an empty one is only switched off.
// Clamping the ends, repainting and refreshing the history are left to the callers.
bool EditorView::deleteSelection() {
  if (!view_.selectionActive) return false;
  bool nonEmpty = view_.selectionStart != view_.selectionEnd;
  if (nonEmpty)
    document().deleteRange(view_.caret, view_.selectionStart, view_.selectionEnd);
  view_.selectionActive = false;
  return nonEmpty;
}

void EditorView::character(char byte) {
  Document& text = document();
  bool nonEmptySelection =
      view_.selectionActive && view_.selectionStart != view_.selectionEnd;
  if (byte == kCharBackspace) {
    if (nonEmptySelection) {
      deleteSelection();
    } else if (view_.caret.position != 0) {
      // Backspace is a move left followed by Delete. With Shift held the move extends the
      // selection over one character, and Delete then removes that selection.
      keyDown(kKeyLeft, false);
      keyDown(kKeyDelete, false);
    }
  } else if (byte == kCharLineFeed || byte == kCharEscape) {
    // Ctrl+Enter and Escape insert nothing; they only delete a selection that has text in it.
    if (nonEmptySelection) deleteSelection();
  } else if (isControlKeyCharacter(byte)) {
    // Ctrl with a letter that has no command of its own: nothing goes into
    // the source.
    return;
  } else {
    if (nonEmptySelection) deleteSelection();
    typeCharacter(byte);
  }
  keepSelectionInText();
  refreshHistory();
  host_->repaint();
  followCaret(true);
}

void EditorView::typeCharacter(char byte) {
  Document& text = document();
  TextCursor& caret = view_.caret;
  const bool lastLine = caret.line == text.lineCount() - 1;
  if (modes_->overwrite) {
    if (byte == kCharEnter) {
      if (lastLine) {
        text.insertChar(caret, '\n');
      } else {
        // In overwrite mode Enter goes to the start of the next line and leaves the text alone;
        // only on the last line, with no next one to go to, does it add a line end.
        caret.line += 1;
        caret.column = 0;
        text.moveCursor(caret, kMoveFromLineColumn);
      }
      return;
    }
    char under = text.byteAt(caret.position);
    // At a line end the character is inserted, not exchanged, or typing would swallow the LF and
    // join two lines.
    if (under == '\n' || caret.position >= text.length() - 1) {
      text.insertChar(caret, byte);
      return;
    }
    text.deleteChar(caret, true);
    text.insertChar(caret, byte, true);
    text.modified = true;
    return;
  }
  if (byte != kCharEnter) {
    text.insertChar(caret, byte);
    return;
  }
  // The tabs are counted before anything is inserted, because this pointer reaches into the text
  // that insertChar changes.
  const char* line = text.textAt(caret.lineStart);
  int32_t content = static_cast<int32_t>(text.line(caret.line).length) - 1;
  int32_t tabs = 0;
  while (tabs < content && line[tabs] == '\t') ++tabs;
  // A line of two tabs and an x passes two tabs on to the new line; a line of just two tabs has
  // content 2 and tabs 2, and passes on none.
  if (tabs == content) tabs = 0;  // a line of tabs only
  text.insertChar(caret, '\n');
  for (int32_t i = 0; i < tabs; ++i) text.insertChar(caret, '\t');
}

}  // namespace zede::wren
