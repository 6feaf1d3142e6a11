// Source lines by address from listings as the assembler writes them.
#include <gtest/gtest.h>

#include "listing_lines.h"

namespace zede::downloaders {
namespace {

// The prefix is 24 columns: the address, blanks, the macro mark, the bytes.
TEST(ListingLines, CodeLinesGiveTheirAddressAndSourceTheRestIsPassedOver) {
  const std::string listing =
      "ZEDE macro assembler v1.5.0 Jul 22 1999\n"
      ".TITLE    LED blinker\n"
      "0000     00001000       REGS = 16'1000          ; register block\n"
      "0000     0000E000        .LOC 16'E000\n"
      "E000                    RESET:\n"
      "E000   8E00FF            LDS #STACK\n"
      "E003  _CE1000            LDX #REGS\n"
      "E003   CE1000            LDX #REGS again at the same address\n"
      "\f2027/01/03 16:40:56 LED blinker\n"
      "\n"
      "  12   20F4              BRA LOOP\r\n"
      "E014   18CE1BE7          LDY #7143\n"
      "E020   0102030405060708090A\n"
      "                         NOP ; the line of ten bytes\n"
      "Errors: 0\n"
      "E030   3\n";
  const auto lines = readListingLines(listing);
  const std::map<uint32_t, std::string> expected = {
      {0xE000, " LDS #STACK"},
      {0xE003, " LDX #REGS"},
      {0x12, " BRA LOOP"},
      {0xE014, " LDY #7143"},
      {0xE020, " NOP ; the line of ten bytes"},
  };
  EXPECT_EQ(lines, expected);
}

// With the cross reference each line starts with its number in 6 columns
// and two blanks, and the prefix is 32 columns.
TEST(ListingLines, NumberedLinesOfTheCrossReferenceAreReadBehindTheirNumber) {
  const std::string listing =
      "    17  E006                    LOOP:\n"
      "    18  E006   1C0040            BSET PORTA,X,LED\n"
      "123456  E009   8D07              BSR DELAY\n";
  const std::map<uint32_t, std::string> expected = {{0xE006, " BSET PORTA,X,LED"}, {0xE009, " BSR DELAY"}};
  EXPECT_EQ(readListingLines(listing), expected);
}

TEST(ListingLines, FourByteAddressesPutTheBytesTwoColumnsFurther) {
  const std::string listing = "0001E000_8E00FF          LDS #STACK\n";
  EXPECT_EQ(readListingLines(listing), (std::map<uint32_t, std::string>{{0x1E000, " LDS #STACK"}}));
}

}  // namespace
}  // namespace zede::downloaders
