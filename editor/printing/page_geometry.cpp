/*
 * Turns printer pixels and page settings into a layout in twips. Paper size and offsets are
 * converted first, each axis with its own resolution; the text area follows from the margins, and
 * the columns divide that area after their count and spacing are clamped.
 */
#include "page_geometry.h"

#include <algorithm>

namespace zede::wren {
namespace {

constexpr int32_t kTwipsPerInch = 1440;

// The product is formed in 64 bits so that large pixel counts can't overflow, and the result is
// truncated: 5100 pixels at 600 dpi give 12240 twips. An unknown resolution gives 0 instead of a
// division by zero.
int32_t toTwips(int32_t pixels, int32_t dpi) {
  if (dpi <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(pixels) * kTwipsPerInch / dpi);
}

}  // namespace

int32_t clampColumns(int32_t columns) { return std::clamp(columns, 1, 4); }
int32_t clampColumnSpacing(int32_t spacing) { return std::clamp(spacing, 0, 1440); }

PageGeometry pageGeometry(const PrinterMetrics& printer, const Rect32& margins, int32_t columns,
                          int32_t spacing, int32_t headerHeight) {
  PageGeometry page;
  page.paperWidth = toTwips(printer.paperWidth, printer.dpiX);
  page.paperHeight = toTwips(printer.paperHeight, printer.dpiY);
  page.offsetX = toTwips(printer.offsetX, printer.dpiX);
  page.offsetY = toTwips(printer.offsetY, printer.dpiY);
  // Margins count from the paper's edge but drawing starts at the printable area: a margin of 1440
  // with an offset of 360 puts the text at 1080.
  page.left = margins.left - page.offsetX;
  page.top = margins.top - page.offsetY;
  page.textWidth = page.paperWidth - margins.right - margins.left;
  page.textHeight = page.paperHeight - margins.bottom - margins.top;
  page.columns = clampColumns(columns);
  spacing = clampColumnSpacing(spacing);
  // Gaps lie only between columns. A text width of 9000 with 3 columns and spacing 300 gives
  // columns of 2800 and a pitch of 3100, so the last one runs from 6200 to 9000.
  page.columnWidth = (page.textWidth - (page.columns - 1) * spacing) / page.columns;
  page.columnPitch = page.columnWidth + spacing;
  page.headerHeight = headerHeight;
  // Takes off a header and a footer line and 60 twips beside each, the same inset that
  // printDocument uses for its clip area. The two must change together.
  page.columnTextHeight = page.textHeight - (2 * headerHeight + 120);
  return page;
}

}  // namespace zede::wren
