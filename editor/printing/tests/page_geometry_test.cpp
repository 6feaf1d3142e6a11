// The page layout from what a printer reports: paper, printable offsets,
// resolutions, margins, columns and the header line.
#include <gtest/gtest.h>

#include "page_geometry.h"

namespace zede::wren {
namespace {

struct GeometryCase {
  const char* name;
  PrinterMetrics printer;
  int32_t columns, spacing;
  // Expected, worked out by hand.
  int32_t paperWidth, paperHeight, left, top, textWidth, textHeight, columnCount, columnWidth,
      columnPitch, columnTextHeight;
};

// Letter paper (8.5 x 11 in = 12240 x 15840 twips) with a quarter-inch
// unprintable edge (360 twips), default margins 720, 1440, 720, 1440 and a
// 400-twip header line: text 10800 wide and 12960 high, 12040 of it for the
// columns.
const GeometryCase kCases[] = {
    {"TwoColumns", {2550, 3300, 75, 75, 300, 300}, 2, 240,
     12240, 15840, 360, 1080, 10800, 12960, 2, 5280, 5520, 12040},
    {"OneColumnIsTheTextWidth", {2550, 3300, 75, 75, 300, 300}, 1, 240,
     12240, 15840, 360, 1080, 10800, 12960, 1, 10800, 11040, 12040},
    // (10800 - 2 x 100) / 3 = 3533, the rest dropped.
    {"ThreeColumnsDivideDown", {2550, 3300, 75, 75, 300, 300}, 3, 100,
     12240, 15840, 360, 1080, 10800, 12960, 3, 3533, 3633, 12040},
    // 600 dpi across, 300 down: the height comes from the vertical one.
    {"DifferentResolutions", {5100, 3300, 150, 75, 600, 300}, 2, 240,
     12240, 15840, 360, 1080, 10800, 12960, 2, 5280, 5520, 12040},
    // A4 at 600 dpi (4960 x 7014 dots = 11904 x 16833 twips), no offsets.
    {"A4NoOffsets", {4960, 7014, 0, 0, 600, 600}, 4, 0,
     11904, 16833, 720, 1440, 10464, 13953, 4, 2616, 2616, 13033},
    // Values written by hand into the registry: 4 columns at most, 1440 twips.
    {"OutOfRangeSettingsAreClamped", {2550, 3300, 75, 75, 300, 300}, 7, 5000,
     12240, 15840, 360, 1080, 10800, 12960, 4, 1620, 3060, 12040},
    {"NoColumnsIsOne", {2550, 3300, 75, 75, 300, 300}, 0, -5,
     12240, 15840, 360, 1080, 10800, 12960, 1, 10800, 10800, 12040},
};

class PageGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PageGeometryTest, Layout) {
  const GeometryCase& c = GetParam();
  PageGeometry page = pageGeometry(c.printer, Rect32{720, 1440, 720, 1440}, c.columns, c.spacing, 400);
  EXPECT_EQ(page.paperWidth, c.paperWidth);
  EXPECT_EQ(page.paperHeight, c.paperHeight);
  EXPECT_EQ(page.left, c.left);
  EXPECT_EQ(page.top, c.top);
  EXPECT_EQ(page.textWidth, c.textWidth);
  EXPECT_EQ(page.textHeight, c.textHeight);
  EXPECT_EQ(page.columns, c.columnCount);
  EXPECT_EQ(page.columnWidth, c.columnWidth);
  EXPECT_EQ(page.columnPitch, c.columnPitch);
  EXPECT_EQ(page.headerHeight, 400);
  EXPECT_EQ(page.columnTextHeight, c.columnTextHeight);
}

INSTANTIATE_TEST_SUITE_P(Printers, PageGeometryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageGeometry, MarginsAreTakenFromEachSide) {
  PrinterMetrics printer{2550, 3300, 75, 150, 300, 300};  // offsets 360 and 720 twips
  PageGeometry page = pageGeometry(printer, Rect32{1000, 2000, 500, 300}, 1, 0, 400);
  EXPECT_EQ(page.left, 1000 - 360);
  EXPECT_EQ(page.top, 2000 - 720);
  EXPECT_EQ(page.textWidth, 12240 - 500 - 1000);
  EXPECT_EQ(page.textHeight, 15840 - 300 - 2000);
}

}  // namespace
}  // namespace zede::wren
