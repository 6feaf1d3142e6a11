// PDP-11 absolute loader blocks: the blocks written for an image, what the
// reader takes from a file and where it gives up, and the settings.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "format_ids.h"
#include "pdp11_converter.h"

namespace zede::converters::test {
namespace {

// The values wrap after 255, so byte 256 is 0 again.
Bytes counting(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i);
  return b;
}

// The default text "50" and the parser's fallback of 50 are separate constants, so a change to one
// has to be made in the other as well.
TEST(Pdp11Identity, NameFormatFlagsDefaults) {
  const auto& id = pdp11Converter().identity;
  EXPECT_STREQ(id.name, "PDP-11");
  EXPECT_STREQ(id.description, "PDP-11 format");
  EXPECT_EQ(id.format, plugin::kFormatPdp11);
  EXPECT_EQ(id.flags, plugin::kCapsRead | plugin::kCapsWrite);
  EXPECT_STREQ(id.defaults, "50");
}

// Each case compares the whole file, checksums included. With a block length of 4, five bytes at
// 5678 split into four there and one at 567C; that second block sums to 1C8, so its checksum is
// 38. In the last case 0x30010 is written as 0010, and the record built from 9 leaves no trace in
// the file.
TEST(Pdp11Writing, BlocksForEachImage) {
  const struct {
    const char* name;
    plugin::MemoryImage image;
    const char* settings;
    const char* expected;
  } cases[] = {
      {"three bytes and the end block", imageOf({data(0x200, {1, 2, 3})}), "50",
       "01 00 09 00 00 02 01 02 03 EE  01 00 06 00 00 00 F9"},
      {"empty image: the end block only", imageOf({}), "", "01 00 06 00 00 00 F9"},
      {"start address in the end block", imageOf({data(0x10, {0x42}), start(0x1234)}), "",
       "01 00 07 00 10 00 42 A6  01 00 06 00 34 12 B3"},
      {"runs of the block length", imageOf({data(0x5678, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE})}), "4",
       "01 00 0A 00 78 56 AA BB CC DD 19  01 00 07 00 7C 56 EE 38  01 00 06 00 00 00 F9"},
      {"address keeps its low 16 bits", imageOf({data(0x30010, {0x42}), {9, 0, {1}}}), "",
       "01 00 07 00 10 00 42 A6  01 00 06 00 00 00 F9"},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(pdp11Converter(), c.image, c.settings);
    // A failed write ends the test, while a mismatch in the bytes lets the remaining cases run.
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.file, hexBytes(c.expected)) << c.name;
  }
}

// A full block of 256 data bytes has a byte count of 262, which needs the high byte of the field;
// the remaining 44 bytes go into a second block.
TEST(Pdp11Writing, BlockLength256GivesByteCounts262) {
  WriteResult r = writeWith(pdp11Converter(), imageOf({data(0, counting(300))}), "256");
  ASSERT_TRUE(r.ok);
  // Keeps the two index reads below inside the file.
  ASSERT_GT(r.file.size(), 4u);
  EXPECT_EQ(r.file[2], 0x06);  // 262 = 0x0106
  EXPECT_EQ(r.file[3], 0x01);
  // The full block takes 262 bytes plus its checksum, the second 6 + 44 + 1, and the end block 7.
  EXPECT_EQ(r.file.size(), 263u + (6 + 44 + 1) + 7);
}

// The cases sit on both sides of each limit, and each text goes through the parser and the page
// function, which must agree.
TEST(Pdp11Settings, OutOfRangeAndUnreadableMeanFifty) {
  const struct {
    const char* text;
    int blockLength;
  } cases[] = {{"4", 4}, {"256", 256}, {"3", 50}, {"257", 50}, {"", 50}, {"x", 50}, {"100", 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(parsePdp11Settings(c.text).blockLength, c.blockLength) << c.text;
    EXPECT_EQ(pdp11BlockLengthFromPage(c.text), c.blockLength) << c.text;
  }
  EXPECT_EQ(formatPdp11Settings({64}), "64");
}

// The block of four at 5678 ends where the next one starts, at 567C, so the two join into one
// record; a block at 10 followed by one at 12 leaves a gap and stays apart. Files without an end
// block are accepted and simply yield no start address.
TEST(Pdp11Reading, ImagesFromFiles) {
  const struct {
    const char* name;
    const char* file;
    std::string expected;
  } cases[] = {
      {"a block and the end block", "01 00 09 00 00 02 01 02 03 EE  01 00 06 00 00 00 F9",
       describe({data(0x200, {1, 2, 3}), start(0)})},
      {"adjacent blocks make one record", "01 00 0A 00 78 56 AA BB CC DD 19  01 00 07 00 7C 56 EE 38",
       describe({data(0x5678, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE})})},
      {"a gap makes two records", "01 00 07 00 10 00 42 A6  01 00 07 00 12 00 42 A4",
       describe({data(0x10, {0x42}), data(0x12, {0x42})})},
      {"checksums are not verified", "01 00 07 00 10 00 42 00", describe({data(0x10, {0x42})})},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(pdp11Converter(), hexBytes(c.file));
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(describe(r.image), c.expected) << c.name;
  }
}

// The offsets in the messages are where the next block should begin: a block with one data byte
// takes 8 bytes, an end block 7. The file without its checksum gets past the header check and
// fails on the second length check, as a count of 9 needs 10 bytes and only 9 are there.
TEST(Pdp11Reading, FailsOnAnythingButWholeBlocks) {
  const struct {
    const char* name;
    const char* file;
    const char* message;
  } cases[] = {
      {"a leading zero byte", "00 01 00 06 00 00 00 F9", "offset 0"},
      {"padding between blocks", "01 00 07 00 10 00 42 A6 00  01 00 06 00 00 00 F9", "offset 8"},
      {"trailing zero bytes", "01 00 06 00 00 00 F9 00 00", "offset 7"},
      {"a lone 01", "01", "offset 0"},
      {"header cut short", "01 00 09 00 00", "cut short"},
      {"data cut short", "01 00 09 00 00 02 01 02", "cut short"},
      {"checksum missing", "01 00 09 00 00 02 01 02 03", "cut short"},
      {"byte count below the header", "01 00 05 00 00 00 00", "byte count of 5"},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(pdp11Converter(), hexBytes(c.file));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
}

// The 700 bytes are written as seven blocks of 100 and must come back as one record, in front of
// the one at 0x20. The image needs a start address of its own, because the end block gives one on
// reading; without it the result would gain a start at 0.
TEST(Pdp11RoundTrip, WrittenFileReadsBackAsTheImage) {
  plugin::MemoryImage image = imageOf({data(0x1000, counting(700)), data(0x20, {7}), start(0x1000)});
  WriteResult w = writeWith(pdp11Converter(), image, "100");
  ASSERT_TRUE(w.ok);
  ReadResult r = readWith(pdp11Converter(), w.file);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(describe(r.image), describe(image));
}

}  // namespace
}  // namespace zede::converters::test
