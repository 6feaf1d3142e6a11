// The renderer drawing with the real fonts into a memory device context in
// twips: where text lands and in which colour, read back from the pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include "gdi_surface.h"
#include "picture_loader_win32.h"
#include "platform_hooks.h"
#include "renderer.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

class GdiRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 400;

  GdiRenderTest() : renderer(settings, fonts.measures()) {
    screen = GetDC(nullptr);
    dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's DC because a new memory DC holds a one-pixel monochrome
    // bitmap, and a bitmap compatible with that would lose the colours the tests compare.
    bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    old = SelectObject(dc, bitmap);
    fonts.make(settings, 100, nullptr, false);
    // The renderer was constructed before the fonts existed, so it is given the measures again
    // once make() has filled them.
    renderer.setFonts(fonts.measures());
  }
  ~GdiRenderTest() override {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }

  void paint(const std::string& text, const std::string& name = "a.asm") {
    fill(document, name, text);
    view.document = &document;
    view.caret = document.cursorAt(0);
    // The client area is the whole bitmap in twips: at 96 dpi, 800 pixels become 800 * 1440 / 96 =
    // 12000.
    view.clientWidth = MulDiv(kWidth, 1440, dpiX);
    view.clientHeight = MulDiv(kHeight, 1440, dpiY);
    GdiSurface surface(dc, fonts);
    PageRequest page;
    page.mode = kPageScreen;
    page.surface = &surface;
    page.width = view.clientWidth;
    page.height = view.clientHeight;
    renderer.renderPage(page, view);
  }
  // MulDiv rounds to the nearest pixel, so at 96 dpi 20 twips (1.33) become 1 pixel and 40 twips
  // (2.67) become 3.
  int px(int32_t twips) const { return MulDiv(twips, dpiX, 1440); }
  int py(int32_t twips) const { return MulDiv(twips, dpiY, 1440); }
  // Pixels of exactly that colour in a box given in twips.
  int count(Colour colour, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    int found = 0;
    // The right and bottom edges are exclusive. Only exact matches count, so pixels that font
    // smoothing blends with the background are missed; this is why the tests ask for a minimum
    // number of text pixels, not an exact one.
    for (int y = py(top); y < py(bottom); ++y)
      for (int x = px(left); x < px(right); ++x) found += GetPixel(dc, x, y) == colour;
    return found;
  }
  // Leftmost pixel of a row band that is not white, from `from`; -1 when none.
  int firstInk(int32_t from, int32_t top, int32_t bottom, Colour paper = kWhite) const {
    // Scanning column by column makes the first hit the leftmost one. The band must stay inside
    // the bitmap, because GetPixel returns CLR_INVALID outside it, which would pass for ink.
    for (int x = px(from); x < kWidth; ++x)
      for (int y = py(top); y < py(bottom); ++y)
        if (GetPixel(dc, x, y) != paper) return x;
    return -1;
  }
  int32_t textWidth(int element, const std::string& text) const {
    int32_t width = 0;
    // The cast keeps characters above 127 from becoming negative arguments to width().
    for (char c : text) width += fonts.measures()[element].width(static_cast<unsigned char>(c));
    return width;
  }

  RenderSettings settings;
  ScreenFonts fonts;
  Renderer renderer;
  // Before the document, which lets its pictures go when it ends.
  FilePictureLoader pictures;
  DocumentHooks hooks;
  Document document;
  RenderView view;
  HDC screen, dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  int dpiX = 96, dpiY = 96;
};

TEST_F(GdiRenderTest, TheFontsAreTheMetricCompatibleFaces) {
  // Courier New (or its stand-in) has one advance for every letter, and
  // the Code and Comments fonts share a line.
  const FontSet& measures = fonts.measures();
  EXPECT_GT(measures[kFontCode].width('M'), 0);
  EXPECT_EQ(measures[kFontCode].width('i'), measures[kFontCode].width('M'));
  EXPECT_NE(measures[kFontComments].width('i'), measures[kFontComments].width('M'));
  EXPECT_EQ(measures[kFontCode].lineHeight, measures[kFontComments].lineHeight);
  EXPECT_GT(measures[kFontTitles].lineHeight, measures[kFontCode].lineHeight);
}

TEST_F(GdiRenderTest, ALabelIsDrawnInTheLabelsColour) {
  paint("LOOP: NOP\n");
  const int32_t lineHeight = fonts.measures()[kFontCode].lineHeight;
  const int32_t labelEnd = kGutterWidth + textWidth(kFontCode, "LOOP");
  EXPECT_GT(count(settings.colours[kClassLabels], kGutterWidth, 0, labelEnd, lineHeight), 10);
  // The second box starts after the colon and blank, so it holds the instruction, which must show
  // none of the label's colour.
  EXPECT_EQ(count(settings.colours[kClassLabels], labelEnd + textWidth(kFontCode, ": "), 0,
                  kGutterWidth + 4000, lineHeight),
            0);
  // The gutter is light grey.
  EXPECT_EQ(GetPixel(dc, px(kGutterWidth) / 2, py(lineHeight) / 2), kLightGrey);
}

TEST_F(GdiRenderTest, ABoxedFolioLabelStandsOnGreyAndItsBoxClosesAtTheBar) {
  paint("\\const:NAME|value\n");
  const int32_t lineHeight = fonts.measures()[kFontDescriptions].lineHeight;
  const int32_t labelEnd = kGutterWidth + textWidth(kFontDescriptions, " Constants ");
  // Insetting the box by 20 twips on each side keeps its black outline out of the grey area being
  // measured.
  EXPECT_GT(count(kLightGrey, kGutterWidth + 20, 20, labelEnd - 20, lineHeight - 20), 100);
  EXPECT_GT(count(kBlack, kGutterWidth, 0, labelEnd, lineHeight), 10);
  // The box's left edge: a black column from the top of the line to its bottom.
  const int edge = px(labelEnd);
  int dark = 0;
  for (int y = 1; y < py(lineHeight) - 1; ++y) dark += GetPixel(dc, edge, y) == kBlack;
  EXPECT_GE(dark, py(lineHeight) - 3);
  // No grey after the label; the bar itself is not drawn.
  const int32_t blank = fonts.measures()[kFontDescriptions].width(' ');
  const int32_t boxEnd = labelEnd + blank + textWidth(kFontDescriptions, "NAME") + blank;
  EXPECT_EQ(count(kLightGrey, labelEnd + 40, 0, boxEnd + 2000, lineHeight), 0);
  // The search starts 40 twips beyond the box's right edge and stays 40 twips clear of its top and
  // bottom lines, so the first ink found is the text after the bar, one blank further on.
  EXPECT_NEAR(firstInk(boxEnd + 40, 40, lineHeight - 40), px(boxEnd + blank), 2);
}

TEST_F(GdiRenderTest, AnErrorMessageStandsAtItsColumnInTheErrorsColour) {
  paint("\\error:12|undefined symbol\n");
  const int32_t lineHeight = fonts.measures()[kFontErrorMessages].lineHeight;
  // The column is measured in blanks of the Code font although the message is drawn in its own
  // font, so the marker lines up with the source text: column 12 is 12 Code blanks from the
  // gutter.
  const int32_t column = kGutterWidth + 12 * fonts.measures()[kFontCode].width(' ');
  EXPECT_NEAR(firstInk(kGutterWidth + 20, 0, lineHeight), px(column), 2);
  EXPECT_GT(count(settings.colours[kClassErrors], column, 0, column + 3000, lineHeight), 10);
  EXPECT_EQ(count(kBlack, column, 0, column + 3000, lineHeight), 0);
}

TEST_F(GdiRenderTest, WithTheFolioDisplayOffTheDirectiveIsDrawnAsTyped) {
  settings.folioWysiwyg = false;
  paint("\\const:NAME|value\n", "a.txt");
  const int32_t lineHeight = fonts.measures()[kFontCode].lineHeight;
  EXPECT_EQ(count(kLightGrey, kGutterWidth + 20, 0, kGutterWidth + 6000, lineHeight), 0);
  EXPECT_NEAR(firstInk(kGutterWidth + 20, 0, lineHeight), px(kGutterWidth), 2);
}

// A 24-bit bitmap file of one colour.
void writeBitmap(const std::string& path, int width, int height, Colour colour) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
  // while 1000 needs exactly 3000.
  const int rowBytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + rowBytes * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  std::string row(rowBytes, '\0');
  for (int x = 0; x < width; ++x) {
    // A 24-bit pixel is stored blue first, then green, then red.
    row[x * 3] = static_cast<char>(GetBValue(colour));
    row[x * 3 + 1] = static_cast<char>(GetGValue(colour));
    row[x * 3 + 2] = static_cast<char>(GetRValue(colour));
  }
  for (int y = 0; y < height; ++y) bytes += row;
  writeFile(path, bytes);
}

TEST_F(GdiRenderTest, AWideBitmapIsScaledDownToTheWindowKeepingItsProportions) {
  ScratchDir scratch;
  const Colour blue = rgb(0, 0, 255);
  writeBitmap(scratch.file("wide.bmp"), 1000, 20, blue);
  hooks.pictures = &pictures;
  document.setHooks(hooks);
  paint("\\image:wide.bmp\nNOP\n", scratch.file("a.asm"));
  const int32_t available = view.clientWidth - kGutterWidth;
  const int32_t height = 20 * 20 * available / (1000 * 20);
  EXPECT_EQ(document.line(0).height, height);
  EXPECT_GT(count(blue, kGutterWidth, 0, view.clientWidth, height), 0);
  // Blue from the text area's left edge to the window's right edge.
  EXPECT_EQ(GetPixel(dc, px(kGutterWidth) + 2, py(height / 2)), blue);
  EXPECT_EQ(GetPixel(dc, kWidth - 2, py(height / 2)), blue);
  EXPECT_EQ(count(blue, kGutterWidth, height + 30, view.clientWidth, height + 600), 0);
  document.setName(scratch.file("b.asm"));  // the picture is released with its line
  TextCursor all = document.cursorAt(0);
  document.deleteRange(all, 0, document.length() - 1);
}

}  // namespace
}  // namespace zede::wren::test
