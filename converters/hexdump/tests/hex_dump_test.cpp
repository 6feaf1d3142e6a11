// Hex dump: digit pairs, 39 bytes to a line, and the strict reader.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "format_ids.h"
#include "hex_dump_converter.h"

namespace zede::converters::test {
namespace {

Bytes filled(size_t n, uint8_t value) { return Bytes(n, value); }

std::string repeated(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The names and defaults are C strings, so they are compared by content, not by pointer.
TEST(HexDumpIdentity, NameFormatFlagsDefaults) {
  const auto& id = hexDumpConverter().identity;
  EXPECT_STREQ(id.name, "Hex");
  EXPECT_STREQ(id.description, "Hex data dump");
  EXPECT_EQ(id.format, plugin::kFormatHexDump);
  EXPECT_EQ(id.flags, plugin::kCapsRead | plugin::kCapsWrite);
  EXPECT_STREQ(id.defaults, "");
}

// The sizes sit on and just past the line limit, where a missing or doubled line feed would show.
// In the first case addresses 258 and 259 hold no data and come out as 0000, while the base
// address 256 leaves no trace.
TEST(HexDumpWriting, LinesOfThirtyNineBytes) {
  const struct {
    const char* name;
    plugin::MemoryImage image;
    std::string expected;
  } cases[] = {
      {"gap filled with zeros", imageOf({data(256, {0xA1, 0x2B}), data(260, {0xFF})}), "A12B0000FF\n"},
      {"forty bytes: two lines", imageOf({data(0, filled(40, 0xC3))}),
       repeated("C3", 39) + "\n" + "C3\n"},
      {"thirty-nine bytes: one line", imageOf({data(0, filled(39, 0x0E))}), repeated("0E", 39) + "\n"},
      {"seventy-eight bytes: two full lines", imageOf({data(0, filled(78, 0x10))}),
       repeated("10", 39) + "\n" + repeated("10", 39) + "\n"},
      {"empty image: empty file", imageOf({start(5)}), ""},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(hexDumpConverter(), c.image);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.text(), c.expected) << c.name;
  }
}

// Line ends are skipped wherever they fall between pairs, and even a file without digits must give
// a data record, not an image without records.
TEST(HexDumpReading, DigitPairsIntoOneRecordAtZero) {
  const struct {
    const char* name;
    std::string file;
    std::string expected;
  } cases[] = {
      {"one line", "A12B0000FF\n", describe({data(0, {0xA1, 0x2B, 0, 0, 0xFF})})},
      {"lines joined, either case, CR LF", "a1\r\n2B\r\n\r\n", describe({data(0, {0xA1, 0x2B})})},
      {"no final line end", "0102", describe({data(0, {1, 2})})},
      {"empty file: an empty record", "", describe({data(0, {})})},
      {"line ends only", "\n\r\n", describe({data(0, {})})},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(hexDumpConverter(), c.file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(describe(r.image), c.expected) << c.name;
  }
}

// Each text breaks one rule of the reader's first pass. "0\n1\n" has an even total of digits and
// fails only because the count is odd at the first line end; "0102\n010" has seven digits and
// fails after the loop.
TEST(HexDumpReading, FailsOnAnythingButDigitPairs) {
  const struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"trailing blank", "0102\n ", "byte 0x20"},
      {"a letter beyond F", "01G2\n", "'G'"},
      {"odd number of digits", "0102\n010", "odd number"},
      {"pair split by a line end", "0\n1\n", "splits a digit pair"},
      {"end-of-file mark", "0102\n\x1A", "byte 0x1A"},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(hexDumpConverter(), c.file);
    EXPECT_FALSE(r.ok) << c.name;
    // Only a fragment of the message is matched, so the position text around it can change freely.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(HexDumpRoundTrip, BytesComeBackAtAddressZero) {
  Bytes bytes(1000);
  // 13 is odd, so the values run through all 256 bytes before repeating. 1000 bytes make 25 full
  // lines and one of 25 bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 13 + 5);
  WriteResult w = writeWith(hexDumpConverter(), imageOf({data(0x4000, bytes)}));
  ASSERT_TRUE(w.ok);
  ReadResult r = readWith(hexDumpConverter(), w.file);
  ASSERT_TRUE(r.ok) << r.error;
  // The data went in at 0x4000 but is expected at 0, since the dump carries no addresses.
  EXPECT_EQ(describe(r.image), describe({data(0, bytes)}));
}

}  // namespace
}  // namespace zede::converters::test
