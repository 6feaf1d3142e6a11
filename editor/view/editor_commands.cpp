// The editing commands a document window runs: undo and the clipboard.
#include <algorithm>

#include "editor_view.h"

namespace zede::wren {

// Runs the editing commands by having the document change its text and then bringing the view back
// in line. After a change the selection ends are clamped to the text, the window is repainted, the
// caret is followed, and the host is told whether any undo records remain. Copy and cut share one
// reader for the selected bytes.
void EditorView::undo() {
  int32_t position = document().undoLast();
  keepSelectionInText();
  // A negative position moves nothing, yet the undo state is still reported below.
  if (position >= 0) {
    view_.selectionActive = false;
    setCaret(position);
    followCaret(true);
    host_->repaint();
  }
  host_->undoStateChanged(!document().undoRecords().empty());
}

std::string EditorView::selectedText() const {
  if (!view_.selectionActive) return std::string();
  // The document's final byte is beyond reach: with length 10, both ends are clamped to 0..9.
  const int32_t last = view_.document->length() - 1;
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
  host_->undoStateChanged(!document().undoRecords().empty());
}

void EditorView::paste() {
  std::string bytes;
  if (!host_->clipboardText(bytes)) return;
  // The selection goes first so that the pasted bytes replace it.
  if (view_.selectionActive && view_.selectionStart != view_.selectionEnd) deleteSelection();
  document().insertText(view_.caret, bytes.data(), bytes.size());
  keepSelectionInText();
  host_->repaint();
  followCaret(true);
  host_->undoStateChanged(!document().undoRecords().empty());
}

}  // namespace zede::wren
