#pragma once
// Where everything of a printed page goes, in twips, from what the printer
// reports and the page settings. Device values are pixels of the printer;
// the horizontal and vertical resolutions may differ.
#include <cstdint>

#include "editor_settings.h"

namespace zede::wren {

// What a printer tells about its paper (GetDeviceCaps).
struct PrinterMetrics {
  int32_t paperWidth = 0, paperHeight = 0;  // physical size, pixels
  int32_t offsetX = 0, offsetY = 0;         // of the printable area, pixels
  int32_t dpiX = 0, dpiY = 0;
};

struct PageGeometry {
  int32_t paperWidth = 0, paperHeight = 0;
  int32_t offsetX = 0, offsetY = 0;
  // The layout's origin on the printable area.
  int32_t left = 0, top = 0;
  int32_t textWidth = 0, textHeight = 0;
  int32_t columns = 1;
  int32_t columnWidth = 0, columnPitch = 0;
  int32_t headerHeight = 0;
  int32_t columnTextHeight = 0;
};

// The column count and spacing as the settings allow them (1-4, 0-1440
// twips): values written into the registry by hand must not divide by
// zero or push the columns off the page.
int32_t clampColumns(int32_t columns);
int32_t clampColumnSpacing(int32_t spacing);

// `headerHeight` is the line height of the printer's Big comments font.
PageGeometry pageGeometry(const PrinterMetrics& printer, const Rect32& margins, int32_t columns,
                          int32_t spacing, int32_t headerHeight);

}  // namespace zede::wren
