// Cursor moves and character classes.
#include <algorithm>

#include "document.h"

namespace zede::wren {
namespace {

// Built at compile time, so that the table lies in read-only data.
struct CharClassTable {
  CharClass classes[256] = {};
  constexpr CharClassTable() {
    // Word is the default, and the steps below only take bytes out of it. Letters, digits, CR and
    // unlisted bytes above 127 therefore count as word characters.
    for (CharClass& c : classes) c = kCharWord;
    for (const char* c = ".,;:-+\"*%&/()=?'|@!$\\"; *c; ++c)
      classes[static_cast<unsigned char>(*c)] = kCharDelimiter;
    classes[0xA7] = kCharDelimiter;
    classes[0xB0] = kCharDelimiter;
    classes[static_cast<unsigned char>(' ')] = kCharSpace;
    classes[static_cast<unsigned char>('\t')] = kCharSpace;
    classes[static_cast<unsigned char>('\n')] = kCharSpace;
  }
};

constexpr CharClassTable kCharClasses;

}  // namespace

CharClass Document::charClass(int32_t position) const {
  // Without the cast a byte above 127 could index the table with a negative number where char is
  // signed.
  return kCharClasses.classes[static_cast<unsigned char>(text_.at(position))];
}

// Left and right step from a cursor whose four fields already agree. The two kMoveFrom modes trust
// only the fields they are named for, clamp those and derive the rest.
void Document::moveCursor(TextCursor& cursor, int mode) const {
  int32_t last = length() - 1;  // the end mark
  switch (mode) {
    case kMoveLeft:
      if (cursor.position == 0) return;
      --cursor.position;
      // Stepping back from column 0 lands on the LF of the line above: with a length of 6 there,
      // the column becomes 5.
      if (cursor.column == 0) {
        --cursor.line;
        cursor.column = static_cast<int32_t>(lines_[cursor.line].length) - 1;
        cursor.lineStart = cursor.position - cursor.column;
      } else {
        --cursor.column;
      }
      return;
    case kMoveRight:
      if (cursor.position >= last) return;
      // The byte being left decides, so it is read before the position moves.
      if (text_.at(cursor.position) == '\n') {
        ++cursor.line;
        cursor.column = 0;
        cursor.lineStart = cursor.position + 1;
      } else {
        ++cursor.column;
      }
      ++cursor.position;
      return;
    case kMoveFromLineColumn: {
      cursor.line = std::clamp(cursor.line, 0, lineCount() - 1);
      cursor.lineStart = lineStart(cursor.line);
      // The length counts the LF or end mark, so the last column is the one on that byte.
      int32_t lineLast = static_cast<int32_t>(lines_[cursor.line].length) - 1;
      cursor.column = std::clamp(cursor.column, 0, lineLast);
      cursor.position = cursor.lineStart + cursor.column;
      return;
    }
    case kMoveFromPosition:
      cursor.position = std::clamp(cursor.position, 0, last);
      cursor.line = lineOfPosition(cursor.position, &cursor.lineStart);
      cursor.column = cursor.position - cursor.lineStart;
      return;
    case kMoveWordLeft: {
      if (cursor.position == 0) return;
      // In "foo  bar" a start at 8 passes "bar" to 5, then the spaces to 3. The target is found
      // first and then walked to in single steps, which keeps line and column right across line
      // breaks.
      int32_t p = cursor.position;
      CharClass run = charClass(p - 1);
      while (p > 0 && charClass(p - 1) == run) --p;
      while (p > 0 && charClass(p - 1) == kCharSpace) --p;
      while (cursor.position > p) moveCursor(cursor, kMoveLeft);
      return;
    }
    case kMoveWordRight: {
      if (cursor.position >= last) return;
      int32_t p = cursor.position;
      // From 0 in "foo  bar" the run ends at 3 and the spaces at 5, the start of the next word.
      CharClass run = charClass(p);
      while (p < last && charClass(p) == run) ++p;
      while (p < last && charClass(p) == kCharSpace) ++p;
      while (cursor.position < p) moveCursor(cursor, kMoveRight);
      return;
    }
    default:
      return;
  }
}

}  // namespace zede::wren
