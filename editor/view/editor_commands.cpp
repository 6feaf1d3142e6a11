// The editing commands a document window runs: undo, redo, select all and
// the clipboard.
#include <algorithm>

#include "editor_view.h"

namespace zede::wren {

void EditorView::undo() { showReplayed(document().undoLast()); }

void EditorView::redo() { showReplayed(document().redoLast()); }

// The replay has already run and may have shortened the text, so the selection ends are clamped
// before the caret moves. A negative position leaves the caret and the active flag alone, yet the
// history is still refreshed.
void EditorView::showReplayed(int32_t position) {
  keepSelectionInText();
  if (position >= 0) {
    view_.selectionActive = false;
    setCaret(position);
    followCaret(true);
    host_->repaint();
  }
  refreshHistory();
}

void EditorView::selectAll() {
  // The last caret position is length() - 1; with a length of 1, end is 0 and nothing counts as
  // selected.
  const int32_t end = document().length() - 1;
  view_.selectionStart = 0;
  view_.selectionEnd = end;
  view_.selectionActive = end > 0;
  setCaret(end);
  followCaret(true);
  host_->repaint();
}

std::string EditorView::selectedText() const {
  if (!view_.selectionActive) return std::string();
  const int32_t last = view_.document->length() - 1;
  // A selection may run backwards: start 9 and end 4 give the range 4 to 9.
  int32_t low = std::clamp(std::min(view_.selectionStart, view_.selectionEnd), 0, last);
  int32_t high = std::clamp(std::max(view_.selectionStart, view_.selectionEnd), 0, last);
  return view_.document->textRange(low, high);
}

void EditorView::copy() {
  std::string bytes = selectedText();
  if (bytes.empty()) return;
  host_->setClipboardText(bytes);
  host_->repaint();
  followCaret(true);
}

void EditorView::cut() {
  std::string bytes = selectedText();
  if (bytes.empty()) return;
  host_->setClipboardText(bytes);
  deleteSelection();
  keepSelectionInText();
  host_->repaint();
  followCaret(true);
  refreshHistory();
}

void EditorView::paste() {
  std::string bytes;
  // Read before the selection is deleted, so that a failed read leaves the text as it was.
  if (!host_->clipboardText(bytes)) return;
  if (view_.selectionActive && view_.selectionStart != view_.selectionEnd) deleteSelection();
  document().insertText(view_.caret, bytes.data(), bytes.size());
  keepSelectionInText();
  host_->repaint();
  followCaret(true);
  refreshHistory();
}

}  // namespace zede::wren
