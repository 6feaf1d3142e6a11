/*
 * Prints a view by measuring fonts on the printer, working out the page from the device's metrics
 * and the print settings, and handing both to printDocument through a GdiPrintDevice. The caller
 * keeps ownership of the device context. The editor windows are refreshed once the device object
 * is gone.
 */
#include "print_document.h"

#include <algorithm>

#include "gdi_print_device.h"

namespace zede::wren {
namespace {

// Sizes and offsets are in device pixels; the two resolutions let them be related to margins in
// twips.
PrinterMetrics metricsOf(HDC printer) {
  PrinterMetrics metrics;
  metrics.paperWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
  metrics.paperHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
  metrics.offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
  metrics.offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
  metrics.dpiX = GetDeviceCaps(printer, LOGPIXELSX);
  metrics.dpiY = GetDeviceCaps(printer, LOGPIXELSY);
  return metrics;
}

}  // namespace

LRESULT DocumentPrinting::print(RenderView& view, HDC printer, bool selectionOnly) {
  if (!printer || !view.document) return 0;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const EditorSettings& options = *settings_;
  const RenderSettings& settings = windows_->settings();
  // The printer's own fonts, measured on it; the screen keeps its fonts.
  ScreenFonts fonts;
  // A scale outside 25 to 100 is brought to the nearer limit, so 10 prints as 25.
  fonts.make(settings, std::clamp(options.printerScale, 25, 100), printer, options.printAltFonts);
  Renderer renderer(settings, fonts.measures());

  PrintJob job;
  job.name = view.document->name();
  job.page = pageGeometry(metricsOf(printer), options.margins, options.printColumns,
                          options.columnSpacing, fonts.measures()[kFontBigComments].lineHeight);
  job.oddEven = options.printOddEven;
  job.frame = options.printFrame;
  job.selectionOnly = selectionOnly;
  int32_t pages;
  {
    GdiPrintDevice device(printer, fonts);
    pages = printDocument(renderer, view, device, job);
  }
  windows_->refresh();
  SetCursor(previous);
  return pages;
}

}  // namespace zede::wren
