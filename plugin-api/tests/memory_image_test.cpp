/*
 * Builds images through the append, start and segment calls, then compares the record list, the
 * packed bytes and the flattened bytes with values written out by hand. The building cases fix
 * when data joins the open record, the payload cases fix the byte layout in both directions, and
 * the flattening cases fix which records shape the range.
 */
#include "memory_image.h"

#include <gtest/gtest.h>

namespace zede::plugin {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemoryImageBuilding, ContiguousDataExtendsTheOpenRecordOnly) {
  MemoryImage image;
  image.appendData(0x100, Bytes{1, 2});
  image.appendData(0x102, Bytes{3});        // continues
  image.appendData(0x200, Bytes{4});        // elsewhere: new record
  image.addStart(0x100);                    // closes it
  // 0x201 is exactly where the record at 0x200 ends, so only the start record in between keeps
  // this byte from extending it.
  image.appendData(0x201, Bytes{5});        // adjacent, but after a start record
  const auto& s = image.segments();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].address, 0x100u);
  EXPECT_EQ(s[0].data, (Bytes{1, 2, 3}));
  EXPECT_EQ(s[1].data, (Bytes{4}));
  EXPECT_EQ(s[2].type, kSegmentStart);
  EXPECT_TRUE(s[2].data.empty());
  EXPECT_EQ(s[3].address, 0x201u);
}

TEST(MemoryImagePayload, PackedRecordsWithoutPadding) {
  MemoryImage image;
  image.appendData(0x12345678, Bytes{0xAA, 0xBB, 0xCC});
  image.addStart(0xFFFFFFFF);
  // Each record is a 16-byte header (address, type and length, low byte first, then four zero
  // bytes) followed by its data: 16 + 3 + 16 + 0 = 35 bytes. The second header begins at offset
  // 19, so headers need not be aligned.
  const Bytes expected = {
      0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB, 0xCC,
      0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  };
  EXPECT_EQ(image.payloadSize(), expected.size());
  EXPECT_EQ(image.encode(), expected);

  MemoryImage back;
  std::string error;
  ASSERT_TRUE(MemoryImage::decode(expected.data(), expected.size(), back, error)) << error;
  EXPECT_EQ(back.encode(), expected);
  uint32_t start = 0;
  ASSERT_TRUE(back.startAddress(start));
  EXPECT_EQ(start, 0xFFFFFFFFu);
}

TEST(MemoryImagePayload, DecodeRejectsRecordsBeyondThePayload) {
  struct Case { const char* name; Bytes payload; };
  // In turn: 8 of the 16 header bytes, a length of 4 with only 2 bytes left, and a length field
  // that reads as -1.
  const Case cases[] = {
      {"header cut short", {0, 0, 0, 0, 1, 0, 0, 0}},
      {"data cut short", {0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 9, 9}},
      {"negative length", {0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    MemoryImage image;
    std::string error;
    EXPECT_FALSE(MemoryImage::decode(c.payload.data(), c.payload.size(), image, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(image.empty()) << c.name;
  }
}

TEST(MemoryImagePayload, EmptyPayloadIsAnEmptyImage) {
  MemoryImage image;
  std::string error;
  // A null pointer is accepted when the size is 0, and no records is a valid result rather than an
  // error.
  EXPECT_TRUE(MemoryImage::decode(nullptr, 0, image, error));
  EXPECT_TRUE(image.empty());
  EXPECT_TRUE(image.encode().empty());
}

TEST(MemoryImageFlattening, GapsAreZeroAndLaterRecordsWin) {
  MemoryImage image;
  image.appendData(0x10, Bytes{1, 2, 3, 4});
  // Type 3 is not a data record, so its 24 bytes over 0x00 to 0x17 must neither lower the base to
  // 0 nor show up as nines.
  image.addSegment({0x0, 3, Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}});
  image.appendData(0x16, Bytes{6});
  image.appendData(0x11, Bytes{7, 8});  // overlaps the first record
  FlatImage flat;
  std::string error;
  ASSERT_TRUE(image.flatten(flat, 1 << 20, error)) << error;
  EXPECT_EQ(flat.base, 0x10u);
  // The range runs from 0x10 to 0x17, hence 7 bytes: 7 and 8 replace 2 and 3, and 0x14 and 0x15
  // are the gap.
  EXPECT_EQ(flat.bytes, (Bytes{1, 7, 8, 4, 0, 0, 6}));
}

TEST(MemoryImageFlattening, StartRecordAloneFlattensToNothing) {
  MemoryImage image;
  image.addStart(0x8000);
  FlatImage flat;
  std::string error;
  ASSERT_TRUE(image.flatten(flat, 1 << 20, error));
  EXPECT_TRUE(flat.bytes.empty());
}

TEST(MemoryImageFlattening, RecordsWithoutBytesMarkTheRange) {
  MemoryImage image;
  image.openData(0x0E);
  image.appendData(0x10, Bytes{1, 2});
  image.openData(0x14);
  FlatImage flat;
  std::string error;
  ASSERT_TRUE(image.flatten(flat, 1 << 20, error)) << error;
  EXPECT_EQ(flat.base, 0x0Eu);
  // The empty records at 0x0E and 0x14 add two zeros on each side of the data, 0x14 - 0x0E = 6
  // bytes in all.
  EXPECT_EQ(flat.bytes, (Bytes{0, 0, 1, 2, 0, 0}));
}

TEST(MemoryImageFlattening, RangeBeyondTheLimitIsRefused) {
  MemoryImage image;
  image.appendData(0x0, Bytes{1});
  image.appendData(0xFFFFFFFF, Bytes{2});
  FlatImage flat;
  std::string error;
  EXPECT_FALSE(image.flatten(flat, 1 << 20, error));
  // The end is 0xFFFFFFFF + 1 = 4294967296, which needs more than 32 bits; the message has to give
  // the size unwrapped.
  EXPECT_NE(error.find("4294967296"), std::string::npos) << error;
}

}  // namespace
}  // namespace zede::plugin
