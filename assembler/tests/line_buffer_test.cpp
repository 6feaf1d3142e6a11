// Lines are compared and scanned by words: every length around the word
// size, every place of a difference, every run of blanks.
#include <gtest/gtest.h>

#include <string>

#include "line_buffer.h"

namespace tarn {
namespace {

TEST(LineBuffer, TextsCompareEqualOnlyWhenEveryCharacterIs) {
  for (std::size_t n = 0; n <= 25; ++n) {
    const std::string a(n, 'a');
    EXPECT_TRUE(sameText(a, std::string(n, 'a'))) << n;
    EXPECT_FALSE(sameText(a, std::string(n + 1, 'a'))) << n;
    for (std::size_t at = 0; at < n; ++at) {
      std::string b = a;
      b[at] = 'b';
      EXPECT_FALSE(sameText(a, b)) << n << " at " << at;
    }
  }
}

TEST(LineBuffer, BlanksAreSkippedUpToTheFirstOtherCharacter) {
  // Runs of spaces and tabs of every length from every start, ending in a
  // character, the line end, or just short of a character that only looks
  // like a blank in some bits (a space or tab with another bit set).
  for (const char end : {'X', ';', '\x00', '\x60', '\x29', '\xA0', '\x89'}) {
    for (std::size_t start = 0; start < 10; ++start) {
      for (std::size_t run = 0; run < 20; ++run) {
        std::string text(start, 'A');
        for (std::size_t i = 0; i < run; ++i) text += i % 3 == 1 ? '\t' : ' ';
        const std::size_t expected = text.size();
        if (end) text += end;
        text += "B";
        LineBuffer line;
        line.set(text);
        line.pos = start;
        line.skipBlanks();
        EXPECT_EQ(line.pos, expected) << "start " << start << " run " << run << " end " << int(end);
      }
    }
  }
  // A run to the end of the longest line stops at its newline.
  LineBuffer line;
  line.set(std::string(kMaxLineLength, ' '));
  line.pos = 0;
  line.skipBlanks();
  EXPECT_EQ(line.pos, kMaxLineLength);
  EXPECT_EQ(line.cur(), '\n');
}

}  // namespace
}  // namespace tarn
