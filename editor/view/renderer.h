#pragma once
// Draws a document line by line on a surface and answers the geometric
// questions of the editor: how high a line is, where the caret stands,
// which position lies under a point. Distances are twips, y measured
// downwards from the top of the document.
#include <cstdint>

#include "document.h"
#include "font_set.h"
#include "render_settings.h"
#include "render_surface.h"

namespace zede::wren {

// Width of the grey strip at the left of a document window.
constexpr int32_t kGutterWidth = 240;

enum LineMode {
  kLineMeasure = 0,
  kLineCaretX = 1,
  kLineDrawScreen = 2,
  kLineDrawPrinter = 3,
  kLineColumnAt = 4,
};

enum PageMode {
  kPageScreen = 1,
  kPagePrint = 2,
  kPageMeasure = 16,
  kPageCaretPos = 32,
  kPagePointInLine = 33,
  kPagePoint = 34,
};

// The top of a line as a screen layout found it, kept while no line above
// it changes.
struct LineAnchor {
  int32_t line = 0;
  int32_t position = 0;
  int32_t y = 0;
  uint64_t version = 0;
};

// What of a document window the renderer reads (and, for the hit tests,
// the caret it moves).
struct RenderView {
  Document* document = nullptr;
  TextCursor caret;
  int32_t selectionStart = 0;
  int32_t selectionEnd = 0;
  bool selectionActive = false;
  int32_t horizontalScroll = 0;
  int32_t verticalScroll = 0;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  // Where the last walks down the document stopped: at the window's top
  // and at the caret (or the point last looked up).
  LineAnchor anchors[2];
};

struct LineRequest {
  RenderSurface* surface = nullptr;
  int32_t xOrigin = 0;
  int32_t y = 0;          // running: top of the line, then below it
  int32_t width = 0;      // available for the text; the wrap limit
  int32_t xLimit = 0;     // ColumnAt: the point's x
  int32_t yLimit = 0;     // ColumnAt: the point's y, which picks the row of a wrapped line
  int32_t yAfterWrap = 0; // CaretX: top of the row the caret stands on
  int32_t line = 0;
  int32_t position = 0;   // of the line's first byte
  LineMode mode = kLineMeasure;
  bool wrap = false;
};

struct PageRequest {
  PageMode mode = kPageScreen;
  RenderSurface* surface = nullptr;
  int32_t x = 0;       // x origin
  int32_t y = 0;       // vertical offset of the request over the laid-out document
  int32_t width = 0;
  int32_t height = 0;  // bottom limit
  int32_t firstLine = 0;
  int32_t nextLine = 0;
  int32_t pointX = 0;  // Point modes: in; CaretPos: the caret's x out
  int32_t pointY = 0;  // Point modes: in; CaretPos: the caret's y out
  bool selectionOnly = false;
};

class Renderer {
 public:
  Renderer(const RenderSettings& settings, const FontSet& fonts)
      : settings_(&settings), fonts_(&fonts) {}
  void setFonts(const FontSet& fonts) { fonts_ = &fonts; }
  const FontSet& fonts() const { return *fonts_; }
  const RenderSettings& settings() const { return *settings_; }

  // Height (Measure, drawing modes), caret x (CaretX) or column (ColumnAt).
  int32_t renderLine(LineRequest& request, RenderView& view) const;
  // The y reached below the request's y origin; the next line is stored.
  int32_t renderPage(PageRequest& request, RenderView& view) const;

  // The display element of a line as it is shown now.
  int lineElement(const LineEntry& entry) const;
  // Height of a document's lines below `firstLine` taken as one row of
  // their element's font each: a quick estimate that ignores wrapping and
  // pictures.
  int64_t estimateHeight(const Document& document, int32_t firstLine) const;
  // Height of a line measured as the screen lays it out.
  int32_t measureLine(RenderView& view, RenderSurface& surface, int32_t line, int32_t position,
                      int32_t width, bool wrap) const;

 private:
  int32_t renderPicture(LineRequest& request, RenderView& view, const LineAttachment& picture,
                        bool& done) const;

  const RenderSettings* settings_;
  const FontSet* fonts_;
};

}  // namespace zede::wren
