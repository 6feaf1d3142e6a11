/*
 * Pins which number texts parseNumber accepts and what they are worth.
 */
#include <gtest/gtest.h>

#include "number_text.h"

namespace zede::sim {
namespace {

TEST(NumberText, ReadsTheNotationsUsersWrite) {
  const struct {
    const char* text;
    bool ok;
    uint64_t value;
  } cases[] = {
      {"1234", true, 1234}, {"0x4D2", true, 0x4D2}, {"0X4d2", true, 0x4D2}, {"$E000", true, 0xE000},
      {"16'FFFE", true, 0xFFFE}, {"2'1010", true, 10}, {"8'17", true, 15},
      {"18446744073709551615", true, UINT64_MAX}, {"18446744073709551616", false, 0},
      {"", false, 0}, {"0x", false, 0}, {"$", false, 0}, {"12a", false, 0}, {"2'102", false, 0},
      {"17'1", false, 0}, {"-1", false, 0}, {" 1", false, 0},
  };
  // The value is compared only after a success, so the zeros in the refused rows are not checked.
  // In 8'17 the base stands before the quote: 1 * 8 + 7 = 15. UINT64_MAX + 1 must be refused, not
  // wrapped to 0.
  for (const auto& c : cases) {
    uint64_t value = 0;
    EXPECT_EQ(parseNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace zede::sim
