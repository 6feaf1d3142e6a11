// A run of lines: the screen's window over the document, a printed page,
// the measure of a page, and the caret and point look-ups.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "renderer.h"

namespace zede::wren {
namespace {

bool isScreenLayout(PageMode mode) { return mode != kPagePrint && mode != kPageMeasure; }

// The column under a point of one line; the view's caret goes there, never
// behind the line's LF.
void caretToColumn(RenderView& view, int32_t line, int32_t column) {
  int32_t lineLength = static_cast<int32_t>(view.document->line(line).length);
  view.caret.line = line;
  view.caret.column = column >= lineLength ? lineLength - 1 : column;
  view.document->moveCursor(view.caret, kMoveFromLineColumn);
}

}  // namespace

int32_t Renderer::measureLine(RenderView& view, RenderSurface& surface, int32_t line,
                              int32_t position, int32_t width, bool wrap) const {
  const LineEntry& entry = view.document->line(line);
  if (entry.height != 0) return entry.height;
  LineRequest request;
  request.surface = &surface;
  request.width = width;
  request.line = line;
  request.position = position;
  request.mode = kLineMeasure;
  request.wrap = wrap;
  return renderLine(request, view);
}

int32_t Renderer::renderPage(PageRequest& page, RenderView& view) const {
  Document& document = *view.document;
  RenderSurface& surface = *page.surface;
  const PageMode mode = page.mode;
  const bool screenLayout = isScreenLayout(mode);
  const bool wrap = screenLayout ? settings_->editWordWrap : settings_->printWordWrap;
  const int32_t xOrigin = page.x + (screenLayout ? kGutterWidth : 0);
  const int32_t width = page.width - (screenLayout ? kGutterWidth : 0);

  if (mode == kPageScreen) {
    surface.fillRect(0, 0, page.width, page.height, kWhite, false);
    surface.fillRect(0, 0, kGutterWidth, page.height, kLightGrey, true);
    surface.setOpaque(true);
    surface.setBackColour(kWhite);
  } else if (mode == kPagePrint) {
    surface.setOpaque(false);
  }

  const int32_t lineCount = document.lineCount();
  int32_t line = 0, position = 0, y = 0;
  auto advance = [&](int32_t height) {
    y += height;
    position += static_cast<int32_t>(document.line(line).length);
    ++line;
  };
  auto requestAt = [&](LineMode lineMode) {
    LineRequest request;
    request.surface = &surface;
    request.xOrigin = xOrigin;
    request.y = y;
    request.width = width;
    request.line = line;
    request.position = position;
    request.mode = lineMode;
    request.wrap = wrap;
    return request;
  };
  // Adds up the lines before `endLine` that end at or above `yLimit`. Most
  // heights are cached, so this is a walk over the line table.
  const LineEntry* entries = &document.line(0);
  auto addUpTo = [&](int32_t endLine, int64_t yLimit) {
    // On the screen a walk starts from the nearest anchor that still holds,
    // stepping back from it when it lies beyond the goal.
    if (screenLayout) {
      const int64_t rowHeight = std::max(1, fonts_->at(kFontCode).lineHeight);
      auto cost = [&](int32_t fromLine, int64_t fromY) {
        return yLimit == INT64_MAX ? std::abs(static_cast<int64_t>(endLine) - fromLine)
                                   : std::abs(yLimit - fromY) / rowHeight;
      };
      int64_t best = cost(line, y);
      for (const LineAnchor& anchor : view.anchors) {
        if (anchor.line >= lineCount ||
            document.lowestLayoutChangeSince(anchor.version) < anchor.line)
          continue;
        int64_t anchorCost = cost(anchor.line, anchor.y);
        if (anchorCost >= best) continue;
        best = anchorCost;
        line = anchor.line;
        position = anchor.position;
        y = anchor.y;
      }
      // The lines above an anchor have not changed since it was set, so
      // their heights are the ones the walk down added up.
      while (line > 0 && (line > endLine || y > yLimit)) {
        --line;
        position -= static_cast<int32_t>(entries[line].length);
        int32_t height = entries[line].height;
        if (height == 0) height = measureLine(view, surface, line, position, width, wrap);
        y -= height;
      }
    }
    while (line < endLine) {
      int32_t height = entries[line].height;
      if (height == 0) height = measureLine(view, surface, line, position, width, wrap);
      if (y + height > yLimit) break;
      y += height;
      position += static_cast<int32_t>(entries[line].length);
      ++line;
    }
    if (screenLayout)
      view.anchors[mode == kPageScreen ? 0 : 1] =
          LineAnchor{line, position, y, document.layoutVersion()};
  };
  auto heightOf = [&](int32_t index) {
    int32_t cached = entries[index].height;
    return cached != 0 ? cached : measureLine(view, surface, index, position, width, wrap);
  };


  if (mode == kPageCaretPos || mode == kPagePointInLine) {
    addUpTo(view.caret.line, INT64_MAX);
    LineRequest request = requestAt(mode == kPageCaretPos ? kLineCaretX : kLineColumnAt);
    if (mode == kPageCaretPos) {
      request.xOrigin = 0;
      page.pointX = renderLine(request, view);
      page.pointY = request.yAfterWrap;
      page.nextLine = line;
      return y;
    }
    request.xLimit = page.pointX;
    request.yLimit = page.pointY + page.y;
    caretToColumn(view, line, renderLine(request, view));
    page.nextLine = line;
    return y;
  }

  if (mode == kPagePoint) {
    const int32_t target = page.pointY + page.y;
    addUpTo(lineCount - 1, target);
    LineRequest request = requestAt(kLineColumnAt);
    request.xLimit = page.pointX;
    request.yLimit = target;
    caretToColumn(view, line, renderLine(request, view));
    page.nextLine = line;
    return y - page.y;
  }

  int32_t lastLine = lineCount - 1;
  // A page left out of an odd/even job is measured over the same lines as
  // the printed ones.
  if ((mode == kPagePrint || mode == kPageMeasure) && page.selectionOnly) {
    int32_t low = std::min(view.selectionStart, view.selectionEnd);
    int32_t high = std::max(view.selectionStart, view.selectionEnd);
    TextCursor first = document.cursorAt(low);
    lastLine = document.cursorAt(high).line;
    line = first.line;
    position = first.lineStart;
  }
  // The lines wholly above the request's window are only added up; their
  // heights are cached after the first time.
  addUpTo(lastLine + 1, page.y);
  y -= page.y;
  const LineMode lineMode = mode == kPageScreen  ? kLineDrawScreen
                            : mode == kPagePrint ? kLineDrawPrinter
                                                 : kLineMeasure;
  bool firstOnPage = true;
  while (y < page.height && line <= lastLine) {
    if (mode != kPageScreen) {
      int32_t height = heightOf(line);
      if (y + height > page.height && !firstOnPage) break;
    }
    LineRequest request = requestAt(lineMode);
    int32_t top = y;
    int32_t height = renderLine(request, view);
    if (mode == kPageScreen) surface.fillRect(0, top, kGutterWidth, top + height, kLightGrey, true);
    advance(height);
    firstOnPage = false;
  }
  page.nextLine = line;
  return y;
}

}  // namespace zede::wren
