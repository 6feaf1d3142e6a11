// Raw binary: the flattened image out, the whole file in as one record.
#include <gtest/gtest.h>

#include "binary_converter.h"
#include "converter_test.h"
#include "format_ids.h"

namespace zede::converters::test {
namespace {

TEST(BinaryIdentity, NameFormatFlagsDefaults) {
  const auto& id = binaryConverter().identity;
  EXPECT_STREQ(id.name, "Binary");
  EXPECT_STREQ(id.description, "Binary data dump");
  EXPECT_EQ(id.format, plugin::kFormatBinary);
  EXPECT_EQ(id.flags, plugin::kCapsRead | plugin::kCapsWrite);
  EXPECT_STREQ(id.defaults, "");
}

// In the first case addresses 256 to 260 span five bytes, so the unset 258 and 259 come out as
// zeros and nothing is written for 0 to 255. In the second, the record at 1 overwrites the 2 of
// the earlier record.
TEST(BinaryWriting, FlattenedBytes) {
  const struct {
    const char* name;
    plugin::MemoryImage image;
    Bytes expected;
  } cases[] = {
      {"gap filled with zeros", imageOf({data(256, {0xA1, 0xA2}), data(260, {0xA3})}), {0xA1, 0xA2, 0, 0, 0xA3}},
      {"later records win", imageOf({data(0, {1, 2, 3}), data(1, {9})}), {1, 9, 3}},
      {"order of addresses does not matter", imageOf({data(5, {5}), data(3, {3})}), {3, 0, 5}},
      {"start and other records ignored", imageOf({start(0), {3, 0, {7, 7}}, data(8, {8})}), {8}},
      {"only a start record gives nothing", imageOf({start(0x100)}), {}},
      {"empty image gives nothing", imageOf({}), {}},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(binaryConverter(), c.image);
    // The case name in the message tells which table row failed.
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.file, c.expected) << c.name;
  }
}

TEST(BinaryWriting, RangeNoDataBlockCanHoldIsRefused) {
  // Two single bytes, but the span from 0 to 0xFFFFFFF0 is 0xFFFFFFF1 bytes, nearly 4 GiB and
  // beyond the 2 GiB limit.
  WriteResult r = writeWith(binaryConverter(), imageOf({data(0, {1}), data(0xFFFFFFF0, {2})}));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(BinaryReading, WholeFileIsOneRecordAtZero) {
  // Zero, 0x1A and line feed are bytes that string or text-mode handling could stop at or change.
  const Bytes file = {0, 0x1A, '\n', 0xFF};
  ReadResult r = readWith(binaryConverter(), file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(describe(r.image), describe({data(0, file)}));

  ReadResult empty = readWith(binaryConverter(), Bytes{});
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(describe(empty.image), describe({data(0, {})}));
  // A record without data still counts 16 bytes, so the payload of an empty file is not empty.
  EXPECT_EQ(empty.image.payloadSize(), 16u);
}

}  // namespace
}  // namespace zede::converters::test
