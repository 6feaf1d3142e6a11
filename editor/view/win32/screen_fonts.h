#pragma once
// The seven display fonts made for a device context in twips mode, with
// the measures the renderer reads (a width per byte value, line heights
// aligned for code and comments).
#include <windows.h>

#include "font_set.h"
#include "render_settings.h"

namespace zede::wren {

class ScreenFonts {
 public:
  ScreenFonts() = default;
  ~ScreenFonts() { release(); }
  ScreenFonts(const ScreenFonts&) = delete;
  ScreenFonts& operator=(const ScreenFonts&) = delete;

  // Remakes the fonts from the editor's table (or the printer's), each
  // height scaled by `scalePercent`, measured on `dc` (the display when
  // null).
  void make(const RenderSettings& settings, int scalePercent, HDC dc, bool printerFonts);
  void release();
  HFONT font(int element) const { return fonts_[element]; }
  const FontSet& measures() const { return measures_; }

 private:
  HFONT fonts_[kFontElementCount] = {};
  FontSet measures_;
};

// Puts a device context in the twips mapping mode, text aligned at the top left.
void useTwips(HDC dc);

}  // namespace zede::wren
