#include "print_run.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "odd_even.h"

namespace zede::wren {
namespace {

// Inside a column's frame the text keeps this far from its left and right
// edges, and from the header and footer lines.
constexpr int32_t kColumnInsetX = 20;
constexpr int32_t kColumnInsetY = 60;
constexpr int32_t kFrameInsetY = 40;

int32_t textWidth(const FontMeasures& font, const std::string& text) {
  int32_t width = 0;
  for (unsigned char byte : text) width += font.width(byte);
  return width;
}

void drawText(RenderSurface& surface, const FontMeasures& font, int32_t x, int32_t y,
              const std::string& text) {
  std::vector<int32_t> advances;
  advances.reserve(text.size());
  for (unsigned char byte : text) advances.push_back(font.width(byte));
  surface.drawText(x, y, text.data(), advances.data(), static_cast<int32_t>(text.size()));
}

void drawPageFrame(RenderSurface& surface, const FontMeasures& font, const PrintJob& job,
                   int32_t number) {
  const PageGeometry& page = job.page;
  const int32_t h = page.headerHeight;
  surface.selectFont(kFontBigComments);
  surface.setTextColour(kBlack);
  surface.setOpaque(false);
  drawText(surface, font, page.left, page.top, job.name);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
  drawText(surface, font, page.left + page.textWidth / 2 - textWidth(font, digits) / 2,
           page.top + page.textHeight - h, digits);
  if (!job.frame) return;
  for (int32_t c = 0; c < page.columns; ++c) {
    int32_t x = page.left + c * page.columnPitch;
    surface.frameRect(x, page.top + h + kFrameInsetY, x + page.columnWidth,
                      page.top + page.textHeight - h - kFrameInsetY);
  }
}

// The last line that needs a page: of the selection when only it is
// printed. The end mark alone on the document's last line shows nothing,
// so it never starts a sheet of its own.
int32_t lastLineOf(const RenderView& view, bool selectionOnly) {
  const Document& document = *view.document;
  int32_t last = document.lineCount() - 1;
  if (selectionOnly)
    last = document.cursorAt(std::max(view.selectionStart, view.selectionEnd)).line;
  if (last > 0 && last == document.lineCount() - 1 && document.line(last).length == 1 &&
      document.byteAt(document.lineStart(last)) == kEndMark)
    --last;
  return last;
}

}  // namespace

int32_t printDocument(const Renderer& renderer, RenderView& view, PrintDevice& device,
                      const PrintJob& job) {
  Document& document = *view.document;
  const PageGeometry& page = job.page;
  const FontMeasures& headerFont = renderer.fonts()[kFontBigComments];
  document.resetLineHeights();
  device.startJob(job.name);

  PageRequest request;
  request.surface = &device.surface();
  request.width = page.columnWidth - 2 * kColumnInsetX;
  request.height = page.columnTextHeight;
  request.selectionOnly = job.selectionOnly;
  const int32_t lastLine = lastLineOf(view, job.selectionOnly);
  // A column always takes at least the line at its top; one that takes
  // none (a page with no room for text) would never end the run.
  bool progress = true;
  int32_t n = 0;
  for (request.nextLine = 0; progress && request.nextLine <= lastLine; ++n) {
    const bool printed = pagePrinted(job.oddEven, n);
    if (printed) {
      device.startPage();
      device.setOrigin(0, 0);
      drawPageFrame(device.surface(), headerFont, job, n + 1);
    }
    for (int32_t c = 0; c < page.columns && request.nextLine <= lastLine; ++c) {
      const int32_t columnLeft = page.left + c * page.columnPitch;
      const int32_t firstLine = request.nextLine;
      if (printed) {
        request.mode = kPagePrint;
        device.setOrigin(columnLeft + kColumnInsetX, page.top + page.headerHeight + kColumnInsetY);
        device.clip(columnLeft + kColumnInsetX, page.top + page.headerHeight + kColumnInsetY,
                    columnLeft + page.columnWidth - kColumnInsetX,
                    page.top + page.textHeight - page.headerHeight - kColumnInsetY);
      } else {
        request.mode = kPageMeasure;
      }
      int32_t used = renderer.renderPage(request, view);
      if (printed) device.unclip();
      request.y += used + 1;
      if (request.nextLine <= firstLine) {
        progress = false;
        break;
      }
    }
    if (printed) device.endPage();
  }
  device.endJob();
  document.resetLineHeights();
  return n;
}

}  // namespace zede::wren
