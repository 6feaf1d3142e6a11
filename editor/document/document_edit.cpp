// The four primitive changes, their undo records, and the upkeep of the
// line table and the attachments that every change of the text needs.
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "document.h"

namespace zede::wren {
namespace {

// Applies insertions and removals to the text and keeps everything that depends on it in step.
// rawInsert and rawDelete change the text, then mend the line table, move or drop attachments,
// classify the touched lines and tell the watchers. The editing methods above them bring positions
// into the text, call them and pass an undo record to record(). Undo and redo share replay(),
// which takes a record off one stack, reverses it through the same editing methods and puts the
// opposite record on the other stack.
int32_t countBreaks(const char* bytes, int32_t count) {
  return static_cast<int32_t>(std::count(bytes, bytes + count, '\n'));
}

}  // namespace

void Document::rawInsert(int32_t position, const char* bytes, int32_t count, const TextCursor* by) {
  if (count <= 0) return;
  requireOwnerThread("the text");
  int32_t start = 0;
  // The line is looked up before the insertion, while the table still matches the text.
  int32_t lineIndex = lineOfPosition(position, &start);
  text_.insert(position, bytes, count);

  int32_t breaks = countBreaks(bytes, count);
  rememberLine(lineIndex, start);
  if (breaks == 0) {
    lines_[lineIndex].length += static_cast<uint32_t>(count);
    classifyLines(lineIndex, 1, start);
    tellWatchers(TextChange{position, 0, count, by});
    return;
  }
  // The line splits: its head keeps the entry, the inserted lines and its
  // tail get new ones.
  uint32_t oldLength = lines_[lineIndex].length;
  // Inserting "x\ny" at column 2 of "abcd\n" gives head 2 and old length 5. The first entry gets 2
  // + 2 = 4 for "abx\n", the second 1 + 3 = 4 for "ycd\n", together the old 5 plus the 3 new
  // bytes.
  uint32_t head = static_cast<uint32_t>(position - start);
  lines_.insert(static_cast<size_t>(lineIndex) + 1, static_cast<size_t>(breaks));
  const char* segment = bytes;
  const char* end = bytes + count;
  for (int32_t k = 0; k <= breaks; ++k) {
    const char* lf = k < breaks ? static_cast<const char*>(std::memchr(segment, '\n', end - segment))
                                : end;
    uint32_t length = static_cast<uint32_t>(lf - segment) + (k < breaks ? 1u : 0u);
    if (k == 0) length += head;
    if (k == breaks) length += oldLength - head;
    LineEntry& entry = lines_[lineIndex + k];
    entry = LineEntry{};
    entry.length = length;
    segment = lf + 1;
  }
  // An attachment on the split line stays with its head; those below move down. This must come
  // before classifying, which looks attachments up by line number.
  shiftAttachments(lineIndex, breaks);
  classifyLines(lineIndex, breaks + 1, start);
  tellWatchers(TextChange{position, 0, count, by});
}

void Document::rawDelete(int32_t position, int32_t count, const TextCursor* by) {
  if (count <= 0) return;
  requireOwnerThread("the text");
  int32_t start = 0;
  int32_t lineIndex = lineOfPosition(position, &start);
  int32_t breaks = 0;
  // Breaks are counted before the erase, while the bytes are still there. Each one removed joins
  // one more line to the first.
  text_.forEachPiece(position, count, [&breaks](const char* piece, int32_t size) {
    breaks += countBreaks(piece, size);
  });
  text_.erase(position, count);
  rememberLine(lineIndex, start);
  if (breaks == 0) {
    lines_[lineIndex].length -= static_cast<uint32_t>(count);
    classifyLines(lineIndex, 1, start);
    tellWatchers(TextChange{position, count, 0, by});
    return;
  }
  int32_t lastLine = lineIndex + breaks;
  // Lines of 4, 3 and 5 bytes that lose 6 bytes with two breaks add up to 12 and leave one line of
  // 6.
  uint32_t total = 0;
  for (int32_t i = lineIndex; i <= lastLine; ++i) total += lines_[i].length;
  lines_.erase(static_cast<size_t>(lineIndex) + 1, static_cast<size_t>(breaks));
  lines_[lineIndex] = LineEntry{};
  lines_[lineIndex].length = total - static_cast<uint32_t>(count);
  // Merged lines: the attachments of all but the last go, the last one's
  // and those after it move up.
  for (auto it = attachments_.begin(); it != attachments_.end();) {
    // The iterator moves on first, because erasing the entry makes its own iterator invalid.
    auto current = it++;
    if (current->line >= lineIndex && current->line < lastLine) eraseAttachment(current);
  }
  shiftAttachments(lastLine - 1, -breaks);
  classifyLines(lineIndex, 1, start);
  tellWatchers(TextChange{position, count, 0, by});
}

void Document::insertChar(TextCursor& cursor, char byte, bool noRecord) {
  keepInText(cursor);
  int32_t position = cursor.position;
  if (length() >= INT32_MAX - kTextGrowth) return;
  rawInsert(position, &byte, 1, &cursor);
  // The byte is not stored: undoing reads it back from the text at this position.
  record(noRecord, UndoRecord{kUndoInsertedChar, position, 0, {}});
  modified = true;
  cursor.position = position + 1;
  if (byte == '\n') {
    ++cursor.line;
    cursor.column = 0;
    cursor.lineStart = cursor.position;
  } else {
    ++cursor.column;
  }
}

void Document::deleteChar(TextCursor& cursor, bool noRecord) {
  keepInText(cursor);
  int32_t position = cursor.position;
  if (position >= length() - 1) return;  // never the end mark
  // Read before the deletion, since the undo record needs the byte to put it back.
  unsigned char byte = static_cast<unsigned char>(text_.at(position));
  rawDelete(position, 1, &cursor);
  record(noRecord, UndoRecord{kUndoDeletedChar, position, byte, {}});
  modified = true;
}

void Document::insertText(TextCursor& cursor, const char* bytes, bool noRecord) {
  insertText(cursor, bytes, std::strlen(bytes), noRecord);
}

// Unlike insertChar, this does not advance the cursor past the new text. Text too long for the
// remaining room is refused whole, not cut.
void Document::insertText(TextCursor& cursor, const char* bytes, size_t count, bool noRecord) {
  if (count == 0) return;
  if (count >= static_cast<size_t>(INT32_MAX - kTextGrowth - length())) return;
  keepInText(cursor);
  int32_t position = cursor.position;
  int32_t inserted = static_cast<int32_t>(count);
  rawInsert(position, bytes, inserted, &cursor);
  record(noRecord, UndoRecord{kUndoInsertedText, position, inserted, {}});
  modified = true;
}

// The ends may come in either order and are clamped so that the end mark survives. The cursor goes
// to the lower end even when nothing is deleted.
void Document::deleteRange(TextCursor& cursor, int32_t a, int32_t b, bool noRecord) {
  int32_t last = length() - 1;
  int32_t from = std::clamp(std::min(a, b), 0, last);
  int32_t to = std::clamp(std::max(a, b), 0, last);
  if (to > from) {
    std::string copy = text_.copy(from, to - from);
    rawDelete(from, to - from, &cursor);
    record(noRecord, UndoRecord{kUndoDeletedRange, from, 0, std::move(copy)});
    modified = true;
  }
  cursor = cursorAt(from);
}

void Document::record(bool noRecord, UndoRecord change) {
  // Any change of the user's own ends what could be made again: the places
  // it would be made at no longer hold.
  if (replaying_) return;
  redo_.clear();
  // A change with noRecord set has still emptied redo_ above; it just leaves no record of its own.
  if (!noRecord) undo_.push_back(std::move(change));
}

int32_t Document::undoLast() { return replay(undo_, redo_); }

int32_t Document::redoLast() { return replay(redo_, undo_); }

// Returns where the caret belongs, or -1 when there is nothing to replay.
int32_t Document::replay(std::vector<UndoRecord>& from, std::vector<UndoRecord>& to) {
  if (from.empty()) return -1;
  UndoRecord done = std::move(from.back());
  from.pop_back();
  // While this is set, record() returns at once; otherwise the edits made by reverse() would clear
  // redo_ in the middle of a replay.
  replaying_ = true;
  int32_t caret = done.position;
  std::optional<UndoRecord> made = reverse(done, caret);
  replaying_ = false;
  if (made) to.push_back(std::move(*made));
  return caret;
}

// Carries out the opposite of one record and returns the record that would reverse that in turn.
// An empty result means nothing was changed, and replay() then pushes nothing.
std::optional<UndoRecord> Document::reverse(const UndoRecord& done, int32_t& caret) {
  const int32_t last = length() - 1;
  TextCursor cursor = cursorAt(done.position);
  const int32_t at = cursor.position;
  switch (done.kind) {
    case kUndoInsertedChar: {
      if (at >= last) return std::nullopt;  // the end mark is never taken out
      unsigned char byte = static_cast<unsigned char>(text_.at(at));
      deleteChar(cursor, true);
      caret = at;
      return UndoRecord{kUndoDeletedChar, at, byte, {}};
    }
    case kUndoDeletedChar:
      insertChar(cursor, static_cast<char>(done.data), true);
      caret = at + 1;
      return UndoRecord{kUndoInsertedChar, at, 0, {}};
    case kUndoInsertedText: {
      int32_t end = std::min(at + done.data, last);
      // Copied before the deletion, because the returned record must carry the bytes for putting
      // them back.
      std::string bytes = textRange(at, end);
      deleteRange(cursor, at, end, true);
      caret = at;
      return UndoRecord{kUndoDeletedRange, at, 0, std::move(bytes)};
    }
    case kUndoDeletedRange:
      insertText(cursor, done.deleted.data(), done.deleted.size(), true);
      caret = at;
      return UndoRecord{kUndoInsertedText, at, static_cast<int32_t>(done.deleted.size()), {}};
    default:
      return std::nullopt;
  }
}

void Document::clearUndo() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<UndoRecord>().swap(undo_);
  std::vector<UndoRecord>().swap(redo_);
}

// Moves recorded positions for text that changed at `from`; earlier ones stay. With from 10 and
// delta 5, 12 becomes 17. With delta -5, 20 becomes 15, but 12 stops at 10 because it lay in the
// removed part.
void Document::shiftUndoPositions(int32_t from, int32_t delta) {
  for (std::vector<UndoRecord>* history : {&undo_, &redo_}) {
    for (UndoRecord& record : *history) {
      if (delta > 0 && record.position >= from) {
        record.position += delta;
      } else if (delta < 0 && record.position >= from) {
        record.position = std::max(from, record.position + delta);
      }
    }
  }
}

}  // namespace zede::wren
