/*
 * Records drawing calls byte by byte, so tests can look texts up by content and check place, font
 * and colours.
 */
#include "view_fakes.h"

namespace zede::wren::test {

void RecordingSurface::drawText(int32_t x, int32_t y, const char* text, const int32_t* advances,
                                int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // The parameter hides the member of the same name, so the colour needs this->.
    bytes.push_back({x, y, std::string(1, text[i]), font, this->text, back, opaqueNow});
    x += advances[i];
  }
}

bool RecordingSurface::pictureSize(PictureHandle picture, int kind, int32_t& width,
                                   int32_t& height) {
  if (!picture) return false;
  width = pictureWidthPixels * 20;
  height = pictureHeightPixels * 20;
  return true;
}

const DrawnText* RecordingSurface::find(const std::string& text) const {
  for (size_t i = 0; i + text.size() <= bytes.size(); ++i) {
    bool all = true;
    // Compares consecutive entries only, so a match may run across separate calls or rows.
    for (size_t k = 0; k < text.size() && all; ++k) all = bytes[i + k].bytes[0] == text[k];
    if (all) return &bytes[i];
  }
  return nullptr;
}

FontSet fixedFonts() {
  struct Size {
    int32_t width, height;
  };
  const Size sizes[kFontElementCount] = {{120, 270}, {100, 240}, {200, 540}, {150, 400},
                                          {130, 280}, {140, 400}, {160, 410}};
  FontSet fonts;
  for (int e = 0; e < kFontElementCount; ++e) {
    fonts[e].widths.fill(sizes[e].width);
    fonts[e].lineHeight = sizes[e].height;
  }
  // A width of its own shows which measure placed a text.
  fonts[kFontInOutMod].widths['a'] = 110;
  // Comes last, since it works from the line heights set above.
  alignCodeAndComments(fonts);
  return fonts;
}

}  // namespace zede::wren::test
