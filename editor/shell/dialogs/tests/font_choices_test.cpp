// The font pages' size list and face field.
#include "font_choices.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zede::wren {
namespace {

// Twenty units to the point: 12 * 20 = 240.
TEST(FontChoices, ASizeIsStoredInTwentiethsOfAPoint) {
  EXPECT_EQ(240, fontHeightOfSize(12));
  EXPECT_EQ(160, fontHeightOfSize(8));
  EXPECT_EQ(1440, fontHeightOfSize(72));
}

TEST(FontChoices, AHeightShowsTheSizeOfItsWholePoints) {
  const struct {
    int32_t height;
    int32_t size;  // 0: none of the list
  } cases[] = {{240, 12}, {216, 10}, {480, 24}, {160, 8}, {1440, 72}, {140, 0}, {260, 0},
               {300, 0},  {0, 0}};
  for (const auto& c : cases) {
    int index = fontSizeIndexOfHeight(c.height);
    if (c.size == 0) {
      EXPECT_EQ(-1, index) << c.height;
    } else {
      ASSERT_GE(index, 0) << c.height;
      EXPECT_EQ(c.size, kFontSizes[index]) << c.height;
    }
  }
}

TEST(FontChoices, AFaceIsCutToItsFieldAndReadBackWithoutAZero) {
  FontRecord record{};
  std::memset(record.face, 'x', sizeof record.face);
  // Forty characters are cut to 31, which leaves the last of the 32 bytes for the zero.
  setFace(record, std::string(40, 'A'));
  EXPECT_EQ(std::string(31, 'A'), faceOf(record));
  EXPECT_EQ('\0', record.face[31]);

  setFace(record, "Arial");
  EXPECT_EQ("Arial", faceOf(record));
  // The rest of the field is cleared too, so nothing of the longer name before it stays in the
  // record.
  for (size_t i = 5; i < sizeof record.face; ++i) EXPECT_EQ('\0', record.face[i]);

  std::memset(record.face, 'B', sizeof record.face);  // as a stored block may hold it
  // Reading stops at the end of the field when no zero is found.
  EXPECT_EQ(std::string(32, 'B'), faceOf(record));
}

}  // namespace
}  // namespace zede::wren
