// The page-setup fields: margins in hundredths of millimetres, the column
// count and the spacing typed in millimetres, and the odd/even choice.
#include <gtest/gtest.h>

#include "odd_even.h"
#include "page_setup_fields.h"

namespace zede::wren {
namespace {

TEST(PageSetupFields, MarginsGoToHundredthsOfMillimetresAndBackTruncated) {
  // Half an inch is 12.7 mm, an inch 25.4 mm.
  Rect32 shown = marginsToHundredthsMm(Rect32{720, 1440, 720, 1440});
  EXPECT_EQ(shown.left, 1270);
  EXPECT_EQ(shown.top, 2540);
  EXPECT_EQ(shown.right, 1270);
  EXPECT_EQ(shown.bottom, 2540);
  Rect32 back = marginsToTwips(shown);
  EXPECT_EQ(back.left, 720);
  EXPECT_EQ(back.top, 1440);
  // 10 mm = 566.9 twips, 1 twip = 1.76 hundredths.
  EXPECT_EQ(hundredthsMmToTwips(1000), 566);
  EXPECT_EQ(twipsToHundredthsMm(1), 1);
  EXPECT_EQ(twipsToHundredthsMm(100), 176);
}

TEST(PageSetupFields, ColumnsAreClampedToOneToFour) {
  const struct {
    const char* text;
    int32_t columns;
  } cases[] = {{"7", 4}, {"4", 4}, {"3", 3}, {"1", 1}, {"0", 1}, {"-2", 1},
               {"2x", 2}, {"99999999999999999999", 4}};
  for (const auto& c : cases) EXPECT_EQ(columnsFromField(c.text), c.columns) << c.text;
  // A field being retyped changes nothing.
  EXPECT_EQ(columnsFromField(""), std::nullopt);
  EXPECT_EQ(columnsFromField("abc"), std::nullopt);
}

TEST(PageSetupFields, SpacingIsMillimetresStoredAsTwips) {
  const struct {
    const char* text;
    int32_t twips;
  } cases[] = {
      {"30", 1440},      // 1700 twips, clamped
      {"25.4", 1440},    // exactly an inch
      {"12.7", 720},     // half an inch, not 719
      {"4.2mm", 238},    // 238.1
      {"4.2 mm", 238},
      {"0", 0},
      {"-3", 0},
      {"1", 56},         // 56.69
  };
  for (const auto& c : cases) EXPECT_EQ(spacingFromField(c.text), c.twips) << c.text;
  EXPECT_EQ(spacingFromField(""), std::nullopt);
  EXPECT_EQ(spacingFromField("mm"), std::nullopt);
}

TEST(PageSetupFields, SpacingIsShownAsMillimetresWithOneDecimal) {
  EXPECT_EQ(spacingField(240), "4.2mm");  // 4.23
  EXPECT_EQ(spacingField(1440), "25.4mm");
  EXPECT_EQ(spacingField(0), "0.0mm");
  EXPECT_EQ(spacingField(720), "12.7mm");
}

TEST(OddEven, WhichPagesPrint) {
  // The counter starts at 0: odd pages only print counters 0, 2, 4.
  for (int32_t n = 0; n < 6; ++n) {
    EXPECT_TRUE(pagePrinted(kAllPages, n));
    EXPECT_EQ(pagePrinted(kOddPagesOnly, n), (n + 1) % 2 == 1) << n;
    EXPECT_EQ(pagePrinted(kEvenPagesOnly, n), (n + 1) % 2 == 0) << n;
  }
}

TEST(OddEven, TheDialogProposesTheOtherHalfNext) {
  EXPECT_EQ(proposedOddEven(kOddPagesOnly), kEvenPagesOnly);
  EXPECT_EQ(proposedOddEven(kEvenPagesOnly), kOddPagesOnly);
  EXPECT_EQ(proposedOddEven(kAllPages), kAllPages);
  // A value the list does not hold.
  EXPECT_EQ(proposedOddEven(5), kAllPages);
  EXPECT_EQ(proposedOddEven(-1), kAllPages);
}

}  // namespace
}  // namespace zede::wren
