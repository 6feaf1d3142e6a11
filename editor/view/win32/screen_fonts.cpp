/*
 * Makes one font for each element of the settings' table and measures it, so that the renderer can
 * lay out text without asking the device. All measuring is done in twips, so widths and line
 * heights are in the same unit as the drawing. Making a new set first deletes the old one, so font
 * handles fetched earlier are no longer valid after it. The context is given back in the state it
 * came in.
 */
#include "screen_fonts.h"

namespace zede::wren {

void useTwips(HDC dc) {
  SetMapMode(dc, MM_TWIPS);
  // TA_NOUPDATECP makes text go where the coordinates say and not where the last text ended.
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

// Each handle is cleared once deleted, so a further call, such as the destructor's, finds nothing
// to delete.
void ScreenFonts::release() {
  for (HFONT& font : fonts_) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

void ScreenFonts::make(const RenderSettings& settings, int scalePercent, HDC dc,
                       bool printerFonts) {
  release();
  HDC display = nullptr;
  if (!dc) {
    // A memory context that matches the display serves for measuring; it is made here, so it is
    // also deleted here.
    display = CreateCompatibleDC(nullptr);
    dc = display;
  }
  int savedState = SaveDC(dc);
  useTwips(dc);
  const FontTable& table = printerFonts ? settings.printerFonts : settings.fonts;
  for (int element = 0; element < kFontElementCount; ++element) {
    const FontRecord& record = table[element];
    LOGFONTA font{};
    // A negative height asks for the character height, the size in points.
    font.lfHeight = -(record.height * scalePercent / 100);
    font.lfWeight = record.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = record.italic ? TRUE : FALSE;
    font.lfUnderline = record.underline ? TRUE : FALSE;
    font.lfStrikeOut = record.strikeOut ? TRUE : FALSE;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynA(font.lfFaceName, record.face, LF_FACESIZE);
    fonts_[element] = CreateFontIndirectA(&font);

    FontMeasures& measures = measures_[element];
    // The measures are those of the selected font. The old font is selected back before the next
    // round, so that no font of the set stays in the context, where it could not be deleted later.
    HGDIOBJ old = SelectObject(dc, fonts_[element]);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    measures.lineHeight = metrics.tmHeight;
    measures.offset = 0;
    // Starts at zero, so a failed call leaves widths of 0 and not leftover values.
    INT widths[256] = {};
    GetCharWidth32A(dc, 0, 255, widths);
    for (int byte = 0; byte < 256; ++byte) measures.widths[byte] = widths[byte];
    SelectObject(dc, old);
  }
  // Has to wait until the loop is done, since it compares measures of different fonts.
  alignCodeAndComments(measures_);
  RestoreDC(dc, savedState);
  if (display) DeleteDC(display);
}

}  // namespace zede::wren
