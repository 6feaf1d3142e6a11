// Motorola S-records: the lines written for each address size, what the
// reader takes from a file and where it gives up, and the settings.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "format_ids.h"
#include "motorola_s_converter.h"

namespace zede::converters::test {
namespace {

// The values wrap after 0xFF: counting(300) has 0 again at index 256.
Bytes counting(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i);
  return b;
}

// Splits at each LF and drops it, so lengths measured on these lines exclude the line end. Text
// after the last LF is marked, which makes a missing final line end show up in a comparison.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
    lines.push_back(text.substr(from, lf - from));
  if (from < text.size()) lines.push_back(text.substr(from) + " (no line end)");
  return lines;
}

TEST(MotorolaSIdentity, NameFormatFlagsDefaults) {
  const auto& id = motorolaSConverter().identity;
  EXPECT_STREQ(id.name, "Motorola S");
  EXPECT_STREQ(id.description, "Motorola S format");
  EXPECT_EQ(id.format, plugin::kFormatMotorolaS);
  EXPECT_EQ(id.flags, plugin::kCapsRead | plugin::kCapsWrite);
  EXPECT_STREQ(id.defaults, "1+32");
}

// The checksum is the complement of the low byte of the sum of count, address and data: for
// S1060100010203F2, 06 + 01 + 00 + 01 + 02 + 03 = 0D, and its complement is F2. With 24-bit
// addresses 0x12345678 is written as 345678, and the checksum covers only those three bytes. In
// the 32-bit case 20 bytes split into 16 and 4, so the second record starts at 0x12345688.
TEST(MotorolaSWriting, LinesForEachAddressSize) {
  const struct {
    const char* name;
    plugin::MemoryImage image;
    const char* settings;
    const char* expected;
  } cases[] = {
      {"three bytes, 16-bit", imageOf({data(0x100, {1, 2, 3})}), "1+32",
       "S001FC\nS1060100010203F2\nS9030000FC\n"},
      {"empty image", imageOf({}), "1+32", "S001FC\nS9030000FC\n"},
      {"no settings are the defaults", imageOf({data(0x100, {1, 2, 3})}), "",
       "S001FC\nS1060100010203F2\nS9030000FC\n"},
      {"32-bit, 16 bytes per line", imageOf({data(0x12345678, counting(20)), start(0x80000000)}), "3+16",
       "S001FC\n"
       "S31512345678000102030405060708090A0B0C0D0E0F5E\n"
       "S30912345688101112138C\n"
       "S705800000007A\n"},
      {"24-bit keeps the low six digits", imageOf({data(0x12345678, {0xAA})}), "2+32",
       "S001FC\nS205345678AA4E\nS804000000FB\n"},
      {"the last start record counts, other types skipped",
       imageOf({start(1), {5, 0, {1}}, data(0x10, {0x42}), start(0x1234)}), "1+32",
       "S001FC\nS104001042A9\nS9031234B6\n"},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(motorolaSConverter(), c.image, c.settings);
    // A failed write ends the whole test, while a text that differs still lets the remaining cases
    // run.
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.text(), c.expected) << c.name;
  }
}

// The one-byte count holds the address and checksum too: the longest
// blocks are cut to what a record of each size can hold.
TEST(MotorolaSWriting, LongBlocksStayWithinTheCountByte) {
  // A 16-bit record holds 255 - 2 - 1 = 252 data bytes, a 32-bit one 255 - 4 - 1 = 250. Of the 254
  // bytes, 2 or 4 are left for a second record, which starts at 0xFC or 0xFA; since each byte
  // equals its address, its data begins with that same value.
  const struct {
    const char* settings;
    size_t firstRun;
    const char* secondLine;
  } cases[] = {
      {"1+254", 252, "S10500FCFCFD05"},
      {"3+254", 250, "S309000000FAFAFBFCFD0E"},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(motorolaSConverter(), imageOf({data(0, counting(254))}), c.settings);
    ASSERT_TRUE(r.ok) << r.error;
    auto lines = linesOf(r.text());
    // Header, full record, remainder and end record. The count must be exact before lines[1] and
    // lines[2] are indexed.
    ASSERT_EQ(lines.size(), 4u) << c.settings;
    EXPECT_EQ(lines[1].substr(0, 4), "S" + std::string(1, c.settings[0] == '1' ? '1' : '3') + "FF") << c.settings;
    // Type and count take 4 characters, then come address, data and checksum. Both cases give 514:
    // 4 + 4 + 504 + 2 with 16-bit addresses and 4 + 8 + 500 + 2 with 32-bit ones.
    EXPECT_EQ(lines[1].size(), 4 + 2 * (255 - 1 - c.firstRun) + 2 * c.firstRun + 2) << c.settings;
    EXPECT_EQ(lines[2], c.secondLine) << c.settings;
  }
}

// One bad part does not discard the other: "2+3" keeps address size 2 and replaces only the
// length, and "+8" keeps the length with the default address size. "2+16\n" shows that a line
// break after the number is accepted.
TEST(MotorolaSSettings, EachPartFallsBackOnItsOwn) {
  const struct {
    const char* text;
    int addressSize;
    int blockLength;
  } cases[] = {
      {"1+32", 1, 32}, {"3+16", 3, 16}, {"2", 2, 32}, {"9+300", 1, 32}, {"", 1, 32},
      {"+8", 1, 8}, {"2+3", 2, 32}, {"3+254", 3, 254}, {"x+y", 1, 32}, {"2+16\n", 2, 16},
  };
  for (const auto& c : cases) {
    MotorolaSSettings s = parseMotorolaSSettings(c.text);
    EXPECT_EQ(s.addressSize, c.addressSize) << c.text;
    EXPECT_EQ(s.blockLength, c.blockLength) << c.text;
  }
  EXPECT_EQ(formatMotorolaSSettings({3, 16}), "3+16");
  // One above the maximum gives the default 32; it is not clamped to 254.
  EXPECT_EQ(motorolaSBlockLengthFromPage("255"), 32);
  EXPECT_EQ(motorolaSBlockLengthFromPage("4"), 4);
  EXPECT_EQ(motorolaSBlockLengthFromPage(""), 32);
}

// Expected images pass through describe as well, so both sides are compared in the same text form.
// In the mixed case the S1, S2 and S3 records hold one byte each at 0x10, 0x11 and 0x12 and become
// one segment, while the byte at 0x20 starts another. A record with no data still leaves an empty
// segment at its address.
TEST(MotorolaSReading, ImagesFromFiles) {
  const struct {
    const char* name;
    std::string file;
    std::string expected;
  } cases[] = {
      {"header, data, end", "S001FC\nS1060100010203F2\nS9030000FC\n",
       describe({data(0x100, {1, 2, 3}), start(0)})},
      {"mixed sizes merge when contiguous", "S104001042A9\nS20500001143A6\nS3060000001244A3\nS2050000204595\n",
       describe({data(0x10, {0x42, 0x43, 0x44}), data(0x20, {0x45})})},
      {"32-bit end record", "S705800000007A\r\n", describe({start(0x80000000)})},
      {"24-bit end record", "S804123456FF\n", describe({start(0x123456)})},
      {"a header with text is skipped", "S00600004844521B\nS104001042A9\n", describe({data(0x10, {0x42})})},
      {"lower-case digits, checksum not verified", "S1050010abcd00\n", describe({data(0x10, {0xAB, 0xCD})})},
      {"data after the end record", "S9031234B6\nS104001042A9\n", describe({start(0x1234), data(0x10, {0x42})})},
      {"a count of the address alone is an empty record", "S1030010EC\n", describe({data(0x10, {})})},
      {"no end record, no start record", "S104001042A9", describe({data(0x10, {0x42})})},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(motorolaSConverter(), c.file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(describe(r.image), c.expected) << c.name;
  }
}

// The S5 and ':' cases start with a good record, so they show that a later bad one still fails the
// whole read. S3030000FC is complete by its own count of 3, but a 32-bit address and checksum need
// 5, so it gets the count message and not the one for a short file.
TEST(MotorolaSReading, FailsOnUnreadableRecords) {
  const struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"S5 record count", "S104001042A9\nS5030001FB\n", "S5 record"},
      {"S4", "S4030000FC\n", "S4 record"},
      {"S6", "S6030000FC\n", "S6 record"},
      {"not a record start", "S9030000FC\n:00000001FF\n", "':'"},
      {"trailing blank", "S9030000FC\n ", "line 2, column 1"},
      {"cut short in the data", "S1060100010203", "cut short"},
      {"cut short in the count", "S1", "cut short"},
      {"end record cut short", "S70580", "cut short"},
      {"count smaller than the address", "S3030000FC\n", "too small"},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(motorolaSConverter(), c.file);
    EXPECT_FALSE(r.ok) << c.name;
    // Only a fragment of the message is compared, enough to tell the causes apart while leaving
    // the wording around it free.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(MotorolaSRoundTrip, EveryAddressSizeReadsBack) {
  // The addresses end at 0x202B, so even 16-bit records lose no digits. The start record comes
  // last because the writer puts it in the end record; anywhere else the image read back would
  // list it in a different order. The higher data block comes first, so a change of segment order
  // would show.
  plugin::MemoryImage image = imageOf({data(0x1F00, counting(300)), data(0x10, {1}), start(0x1F00)});
  // The 300 bytes are spread over several records at each setting, 19 of them at 16 bytes per
  // line, and the reader has to join them into one segment again for the descriptions to match.
  for (const char* settings : {"1+16", "2+254", "3+4"}) {
    WriteResult w = writeWith(motorolaSConverter(), image, settings);
    ASSERT_TRUE(w.ok) << w.error;
    ReadResult r = readWith(motorolaSConverter(), w.file);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(describe(r.image), describe(image)) << settings;
  }
}

}  // namespace
}  // namespace zede::converters::test
