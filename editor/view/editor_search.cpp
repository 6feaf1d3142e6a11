// Find and replace over the document, round the whole text from the
// caret. The CR placeholder in a find or replace text stands for a line
// break.
#include <algorithm>

#include "editor_view.h"
#include "path_text.h"

namespace zede::wren {

std::string EditorView::withLineBreaks(const std::string& text) const {
  std::string bytes = text;
  char placeholder = static_cast<char>(renderer_->settings().crChar);
  std::replace(bytes.begin(), bytes.end(), placeholder, '\n');
  return bytes;
}

bool EditorView::matchesAt(const std::string& bytes, bool matchCase, int32_t position) const {
  const Document& document = *view_.document;
  int32_t run = 0;
  const char* text = document.textAt(position, &run);
  // A text with line breaks may go on into the next piece of the document.
  for (size_t i = 0; i < bytes.size(); ++i, --run, ++text) {
    if (run == 0) text = document.textAt(position + static_cast<int32_t>(i), &run);
    char a = *text, b = bytes[i];
    if (matchCase ? a != b : lowerAscii(a) != lowerAscii(b)) return false;
  }
  return true;
}

int32_t EditorView::findForward(const std::string& bytes, bool matchCase, int32_t start) const {
  if (bytes.empty()) return -1;
  // A match never takes in the end mark.
  const int32_t last = view_.document->length() - 1 - static_cast<int32_t>(bytes.size());
  start = std::clamp(start, 0, std::max(0, last + 1));
  for (int32_t p = start; p <= last; ++p)
    if (matchesAt(bytes, matchCase, p)) return p;
  for (int32_t p = 0; p < start && p <= last; ++p)
    if (matchesAt(bytes, matchCase, p)) return p;
  return -1;
}

int32_t EditorView::findBackward(const std::string& bytes, bool matchCase, int32_t start) const {
  if (bytes.empty()) return -1;
  const int32_t last = view_.document->length() - 1 - static_cast<int32_t>(bytes.size());
  if (last < 0) return -1;
  for (int32_t p = std::min(start, last); p >= 0; --p)
    if (matchesAt(bytes, matchCase, p)) return p;
  for (int32_t p = last; p > start && p >= 0; --p)
    if (matchesAt(bytes, matchCase, p)) return p;
  return -1;
}

void EditorView::showMatch(int32_t match, int32_t length) {
  if (match >= 0) {
    view_.selectionStart = match;
    view_.selectionEnd = match + length;
    view_.selectionActive = true;
    setCaret(match);
  } else {
    view_.selectionActive = false;
  }
  followCaret(true);
  host_->repaint();
  updateScrollBars();
}

bool EditorView::search(const std::string& find, bool matchCase, bool forward) {
  std::string bytes = withLineBreaks(find);
  int32_t caret = view_.caret.position;
  int32_t match = forward ? findForward(bytes, matchCase, caret + 1)
                          : findBackward(bytes, matchCase, caret - 1);
  showMatch(match, static_cast<int32_t>(bytes.size()));
  return match >= 0;
}

void EditorView::replace(const std::string& find, const std::string& replacement, bool matchCase) {
  std::string bytes = withLineBreaks(find);
  std::string with = withLineBreaks(replacement);
  int32_t next = view_.caret.position + 1;
  if (view_.selectionActive && view_.selectionStart != view_.selectionEnd) {
    deleteSelection();
    document().insertText(view_.caret, with.data(), with.size());
    // Not inside what was just put in.
    next = view_.caret.position + static_cast<int32_t>(with.size());
  }
  keepSelectionInText();
  showMatch(findForward(bytes, matchCase, next), static_cast<int32_t>(bytes.size()));
  refreshHistory();
}

void EditorView::replaceAll(const std::string& find, const std::string& replacement,
                            bool matchCase) {
  std::string bytes = withLineBreaks(find);
  std::string with = withLineBreaks(replacement);
  setCaret(0);
  int32_t match = findForward(bytes, matchCase, 0);
  int32_t remembered = -1;
  // The first match may be at position 0 itself, which a search from the
  // caret would try last and then take for the end of the round.
  while (match > remembered) {
    remembered = match;
    view_.selectionStart = match;
    view_.selectionEnd = match + static_cast<int32_t>(bytes.size());
    view_.selectionActive = true;
    setCaret(match);
    deleteSelection();
    document().insertText(view_.caret, with.data(), with.size());
    int32_t after = match + static_cast<int32_t>(with.size());
    // The text after the inserted one is all new ground, even when the
    // replacement is empty.
    remembered = after - 1;
    match = findForward(bytes, matchCase, after);
    if (match >= 0 && match < after) break;
  }
  view_.selectionActive = false;
  keepSelectionInText();
  followCaret(true);
  host_->repaint();
  refreshHistory();
}

}  // namespace zede::wren
