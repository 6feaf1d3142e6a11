// A document window's geometry: its size, painting, the scroll bars and the
// caret that the view follows.
#include <algorithm>
#include <cstdio>

#include "editor_view.h"

namespace zede::wren {
namespace {

// Past this distance from the text's left edge placeCaret parks the caret out of sight instead of
// giving the host its true x.
constexpr int32_t kCaretReach = 32000;
// The horizontal range is fixed, since nothing here measures the widest line; clampScroll allows
// offsets up to this less the window's width.
constexpr int32_t kHorizontalRange = 65000;

}  // namespace

// Everything passed in is kept by pointer and must outlive the view. The height of one Code line
// stands in for the document's until the first paint estimates it.
EditorView::EditorView(Document& document, const Renderer& renderer, RenderSurface& measure,
                       ViewHost& host, EditingModes& modes)
    : renderer_(&renderer), measure_(&measure), host_(&host), modes_(&modes) {
  view_.document = &document;
  view_.caret = document.cursorAt(0);
  documentHeight_ = renderer.fonts()[kFontCode].lineHeight;
  document.addWatcher(*this);
}

EditorView::~EditorView() { document().removeWatcher(*this); }

// Changes through view_.caret are told apart by the cursor's address, so the view's own edits must
// go through that very cursor and not a copy. Nothing is measured here; caretMoved_ leaves that to
// paint.
void EditorView::textChanged(const TextChange& change) {
  if (change.by == &view_.caret) return;
  view_.caret.position = change.moved(view_.caret.position);
  document().moveCursor(view_.caret, kMoveFromPosition);
  view_.selectionStart = change.moved(view_.selectionStart);
  view_.selectionEnd = change.moved(view_.selectionEnd);
  caretMoved_ = true;
  host_->repaint();
}

void EditorView::refreshHistory() {
  host_->historyChanged(!document().undoRecords().empty(), document().canRedo());
}

void EditorView::resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  view_.clientWidth = width;
  view_.clientHeight = height;
  // Cached heights depend on the width that lines wrap at. They must go before followCaret, which
  // adds them up to find the caret.
  document().resetLineHeights();
  updateScrollBars();
  followCaret(false);
}

void EditorView::paint(RenderSurface& surface) {
  PageRequest page;
  page.mode = kPageScreen;
  page.surface = &surface;
  page.x = -view_.horizontalScroll;
  page.y = view_.verticalScroll;
  page.width = view_.clientWidth;
  page.height = view_.clientHeight;
  // The result counts from the window's top, so the scroll offset is added to get a document
  // height: 2100 reached at scroll 3000, with 5400 estimated below, gives 10500.
  int32_t reached = renderer_->renderPage(page, view_);
  // What lies below the window is estimated from the fonts alone.
  int64_t height = static_cast<int64_t>(reached) + view_.verticalScroll +
                   renderer_->estimateHeight(document(), page.nextLine);
  int32_t estimate = static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
  if (estimate != documentHeight_) {
    documentHeight_ = estimate;
    updateScrollBars();
  }
  // Only the caret's place is refreshed, without followCaret, so a change made elsewhere does not
  // scroll the window.
  if (caretMoved_) {
    caretMoved_ = false;
    placeCaret();
    showCaretStatus();
  }
}

void EditorView::updateScrollBars() {
  host_->setScrollBar(kScrollVertical, documentHeight_, view_.clientHeight, view_.verticalScroll,
                      documentHeight_ > view_.clientHeight);
  if (wordWrap()) {
    view_.horizontalScroll = 0;
    host_->setScrollBar(kScrollHorizontal, kHorizontalRange, view_.clientWidth, 0, false);
  } else {
    host_->setScrollBar(kScrollHorizontal, kHorizontalRange, view_.clientWidth,
                        view_.horizontalScroll, true);
  }
}

// One row in the line's font; the cached height of a wrapped line would cover all its rows.
int32_t EditorView::caretLineHeight() const {
  return renderer_->fonts()[renderer_->lineElement(view_.document->line(view_.caret.line))]
      .lineHeight;
}

void EditorView::setCaret(int32_t position) {
  view_.caret.position = position;
  document().moveCursor(view_.caret, kMoveFromPosition);
}

void EditorView::followCaret(bool updateRememberedX) {
  PageRequest page;
  page.mode = kPageCaretPos;
  page.surface = measure_;
  page.width = view_.clientWidth;
  renderer_->renderPage(page, view_);
  int32_t x = page.pointX, y = page.pointY;
  if (updateRememberedX) rememberedX_ = x;
  caretY_ = y;
  caretHeight_ = caretLineHeight();
  int32_t vertical = view_.verticalScroll, horizontal = view_.horizontalScroll;
  if (y + caretHeight_ - vertical > view_.clientHeight)
    vertical = y + caretHeight_ - view_.clientHeight;
  // Tested after the bottom edge, so that a row taller than the window shows its top.
  if (y < vertical) vertical = y;
  if (!wordWrap()) {
    int32_t shown = x - horizontal;
    // Scrolling starts within 340 of the right edge and leaves the caret 380 from it. With width
    // 6000 and no scroll, x 5700 passes 5660, so the offset becomes 80 and the caret shows at
    // 5620.
    if (shown > view_.clientWidth - 340) horizontal += shown - view_.clientWidth + 380;
    if (x - horizontal < 0) horizontal = x;
  }
  setScroll(horizontal, vertical);
  placeCaret();
  showCaretStatus();
  updateScrollBars();
}

void EditorView::showCaretStatus() {
  char status[64];
  std::snprintf(status, sizeof status, "Ln %d, Col %d", view_.caret.line + 1,
                view_.caret.column + 1);
  host_->setStatusText(1, status);
}

// Leaves the scroll offsets, rememberedX_ and caretY_ alone, so paint and scroll can call it while
// the caret is out of view.
void EditorView::placeCaret() {
  PageRequest page;
  page.mode = kPageCaretPos;
  page.surface = measure_;
  page.width = view_.clientWidth;
  renderer_->renderPage(page, view_);
  caretHeight_ = caretLineHeight();
  int32_t x = page.pointX - view_.horizontalScroll;
  int32_t y = page.pointY - view_.verticalScroll;
  // A caret scrolled off to the left would otherwise land in the gutter: x 500 at scroll 800 gives
  // -300, so it is put left of the window.
  if (x < 0 || x > kCaretReach || x < -kCaretReach)
    x = -kGutterWidth;
  else
    x += kGutterWidth;
  host_->placeCaret(x, y, caretHeight_);
}

void EditorView::setScroll(int32_t horizontal, int32_t vertical) {
  if (horizontal == view_.horizontalScroll && vertical == view_.verticalScroll) return;
  view_.horizontalScroll = horizontal;
  view_.verticalScroll = vertical;
  host_->repaint();
}

void EditorView::clampScroll() {
  // The lower bound of 0 keeps std::clamp valid when the document is shorter than the window.
  int32_t verticalMax = std::max(0, documentHeight_ - view_.clientHeight);
  int32_t horizontalMax = std::max(0, kHorizontalRange - view_.clientWidth);
  view_.verticalScroll = std::clamp(view_.verticalScroll, 0, verticalMax);
  view_.horizontalScroll = std::clamp(view_.horizontalScroll, 0, horizontalMax);
}

void EditorView::scroll(ScrollBar bar, ScrollRequest request, int32_t position) {
  int32_t& offset =
      bar == kScrollVertical ? view_.verticalScroll : view_.horizontalScroll;
  if (bar == kScrollHorizontal && wordWrap()) return;
  int32_t page = bar == kScrollVertical ? view_.clientHeight : view_.clientWidth;
  int32_t step = renderer_->settings().scrollSpeed;
  switch (request) {
    case kLineBack: offset -= step; break;
    case kLineForward: offset += step; break;
    case kPageBack: offset -= page; break;
    case kPageForward: offset += page; break;
    case kSetPosition: offset = position; break;
  }
  clampScroll();
  updateScrollBars();
  host_->repaint();
  placeCaret();
}

void EditorView::goToLine(int32_t line) {
  view_.selectionActive = false;
  view_.caret.line = std::clamp(line, 0, document().lineCount() - 1);
  view_.caret.column = 0;
  document().moveCursor(view_.caret, kMoveFromLineColumn);
  followCaret(true);
  // followCaret repaints only when the offsets change, but the dropped selection has to vanish in
  // either case.
  host_->repaint();
}

}  // namespace zede::wren
