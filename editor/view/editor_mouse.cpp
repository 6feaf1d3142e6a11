// The mouse: a click places the caret, a drag selects, and a drag beyond
// the text area scrolls on a timer.
#include "editor_view.h"

namespace zede::wren {

// Maps mouse points to caret positions by asking the renderer to lay out the page on the measuring
// surface at the current scroll offsets. A press sets both selection ends and captures the mouse,
// moves carry the end along, and release finishes the drag. Outside the text area a timer takes
// over from the moves, using the last point stored.
void EditorView::caretToPoint(int32_t x, int32_t y) {
  PageRequest page;
  page.mode = kPagePoint;
  page.surface = measure_;
  page.x = -view_.horizontalScroll;
  page.y = view_.verticalScroll;
  page.width = view_.clientWidth;
  page.height = view_.clientHeight;
  page.pointX = x;
  page.pointY = y;
  renderer_->renderPage(page, view_);
}

void EditorView::mouseDown(int32_t x, int32_t y) {
  // A press in the gutter starts no drag, so the later move, timer and release handlers return at
  // once.
  if (x < kGutterWidth) return;
  caretToPoint(x, y);
  followCaret(true);
  if (view_.selectionActive) {
    view_.selectionActive = false;
    host_->repaint();
  }
  view_.selectionStart = view_.selectionEnd = view_.caret.position;
  dragging_ = true;
  host_->captureMouse(true);
}

void EditorView::mouseMove(int32_t x, int32_t y) {
  if (!dragging_) return;
  keepSelectionInText();
  view_.selectionActive = true;
  extending_ = true;
  bool inside = y >= 0 && y < view_.clientHeight && x >= kGutterWidth && x < view_.clientWidth;
  if (inside) {
    if (autoScrolling_) {
      host_->stopDragTimer();
      autoScrolling_ = false;
    }
    caretToPoint(x, y);
    followCaret(true);
    view_.selectionEnd = view_.caret.position;
    host_->repaint();
    return;
  }
  // The timer is started once per exit from the area; further moves outside only update the stored
  // point.
  if (!autoScrolling_) {
    host_->startDragTimer();
    autoScrolling_ = true;
  }
  dragX_ = x;
  dragY_ = y;
}

// Repeats the stored point, so the selection can keep growing while the mouse is still.
void EditorView::dragTimer() {
  if (!dragging_) return;
  caretToPoint(dragX_, dragY_);
  followCaret(true);
  view_.selectionEnd = view_.caret.position;
  host_->repaint();
}

void EditorView::mouseUp() {
  if (!dragging_) return;
  if (autoScrolling_) host_->stopDragTimer();
  autoScrolling_ = false;
  dragging_ = false;
  extending_ = false;
  host_->captureMouse(false);
  // A drag that ends where it began leaves no selection.
  if (view_.selectionActive && view_.selectionStart == view_.selectionEnd) {
    view_.selectionActive = false;
    host_->repaint();
  }
}

}  // namespace zede::wren
