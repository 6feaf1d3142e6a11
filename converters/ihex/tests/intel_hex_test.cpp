// Intel HEX: the records written for an image, what the reader takes from a
// file and where it gives up, and the settings.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "intel_hex_converter.h"

namespace zede::converters::test {
namespace {

// One image to write: `settings` is the block length as text, and `expected` is the whole file, so
// a surplus, missing or misplaced record fails the case.
struct WriteCase {
  const char* name;
  plugin::MemoryImage image;
  const char* settings;
  const char* expected;
};

// Each expected line ends in a checksum that brings the sum of the record's bytes to 0 modulo 256:
// 03+01+00+00+01+02+03 is 0A, so the first case ends in F6. An address above 64 KiB is split,
// 0x12345 into upper address 0001 and offset 2345, and a new type 04 record appears only when the
// upper half changes, including back to 0. A start address goes into the end record's address
// field unless it, or the data before it, went above 64 KiB; then a type 05 record carries it.
TEST(IntelHexWriting, RecordsForEachImage) {
  const WriteCase cases[] = {
      {"three bytes, no start", imageOf({data(0x100, {1, 2, 3})}), "32",
       ":03010000010203F6\n:00000001FF\n"},
      {"empty image: the end record only", imageOf({}), "", ":00000001FF\n"},
      {"runs of the block length", imageOf({data(0x1000, counting(40))}), "16",
       ":10100000000102030405060708090A0B0C0D0E0F68\n"
       ":10101000101112131415161718191A1B1C1D1E1F58\n"
       ":081020002021222324252627AC\n"
       ":00000001FF\n"},
      {"the last start record counts", imageOf({start(0x1), data(0x10, {0x42}), start(0x1234)}), "",
       ":0100100042AD\n:00123401B9\n"},
      {"other record types are skipped", imageOf({{3, 0x10, {9, 9}}, data(0x10, {0x42})}), "",
       ":0100100042AD\n:00000001FF\n"},
      {"data above 64 KiB: an upper address first", imageOf({data(0x12345, {0xAA, 0xBB})}), "",
       ":020000040001F9\n:02234500AABB31\n:00000001FF\n"},
      {"a run is cut at a 64 KiB boundary", imageOf({data(0xFFFE, {1, 2, 3, 4})}), "",
       ":02FFFE000102FE\n:020000040001F9\n:020000000304F7\n:00000001FF\n"},
      {"back below 64 KiB: upper address 0 again", imageOf({data(0x10000, {1}), data(0x10, {2})}), "",
       ":020000040001F9\n:0100000001FE\n:020000040000FA\n:0100100002ED\n:00000001FF\n"},
      {"data above 64 KiB: the start address in a type 05 record", imageOf({data(0x10000, {1}), start(0x10)}), "",
       ":020000040001F9\n:0100000001FE\n:0400000500000010E7\n:00000001FF\n"},
      {"a start address above 64 KiB: a type 05 record", imageOf({data(0x10, {0x42}), start(0x12345)}), "",
       ":0100100042AD\n:04000005000123458E\n:00000001FF\n"},
      {"separate records stay separate", imageOf({data(0xFFFF, {0x5A}), data(0x10, {0x42})}), "",
       ":01FFFF005AA7\n:0100100042AD\n:00000001FF\n"},
      {"an empty data record writes nothing", imageOf({data(0x10, {})}), "", ":00000001FF\n"},
  };
  for (const auto& c : cases) {
    WriteResult r = writeWith(intelHexConverter(), c.image, c.settings);
    // A failed write ends the whole test, as there is no text to compare; a mismatch in the text
    // below lets the remaining cases run.
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.text(), c.expected) << c.name;
  }
}

// A value outside 4 to 254 is replaced by 32, not moved to the nearest limit: "3" gives 32, not 4,
// and "255" gives 32, not 254. A number too long for an integer gets the same default, while a
// leading space is accepted.
TEST(IntelHexSettings, OutOfRangeAndUnreadableMeanThirtyTwo) {
  const struct {
    const char* text;
    int blockLength;
  } cases[] = {
      {"4", 4}, {"254", 254}, {"16", 16}, {" 20", 20}, {"3", 32}, {"255", 32},
      {"abc", 32}, {"", 32}, {"-16", 32}, {"99999999999999999999", 32},
  };
  for (const auto& c : cases) {
    // The stored settings and the text typed on the settings page go through different functions,
    // which must agree on every input here.
    EXPECT_EQ(parseIntelHexSettings(c.text).blockLength, c.blockLength) << c.text;
    EXPECT_EQ(intelHexBlockLengthFromPage(c.text), c.blockLength) << c.text;
  }
  EXPECT_EQ(formatIntelHexSettings({17}), "17");

  // The writer applies the same rule: 33 bytes under a bad setting give a
  // run of 32 and a run of 1.
  const char* expected =
      ":2000000000070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D950\n"
      ":01002000E0FF\n"
      ":00000001FF\n";
  // The bytes step by 7, so the last one is 32 * 7 = 224, or E0, alone at offset 0x20. None of the
  // bad settings may make the write fail.
  for (const char* bad : {"3", "255", "abc", ""}) {
    WriteResult r = writeWith(intelHexConverter(), imageOf({data(0, counting(33, 7))}), bad);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text(), expected) << bad;
  }
}

// One file to read. The expected image is held as text, and an image without records is described
// by the empty string.
struct ReadCase {
  const char* name;
  std::string file;
  std::string expected;  // describe() of the image
};

// Two dots stand where a checksum would be: the characters must be present, but their value is not
// checked. A type 02 value is shifted left by four bits, so 1000 with offset 0010 gives 0x10010,
// and type 03 works alike: 0001:2345 gives 0x10 + 0x2345 = 0x2355. Under type 02 the offset wraps
// at 64 KiB, so the byte after 0x1FFFF lands at 0x10000; under type 04 the full address wraps at 4
// GiB instead.
TEST(IntelHexReading, ImagesFromFiles) {
  const ReadCase cases[] = {
      {"adjacent runs merge", ":020000001234B8\n:0200020056782E\n", describe({data(0, {0x12, 0x34, 0x56, 0x78})})},
      {"a gap opens a new record", ":020000001234B8\n:0200040056782C\n",
       describe({data(0, {0x12, 0x34}), data(4, {0x56, 0x78})})},
      {"the end record gives a start record", ":0100100042AD\n:00000001FF\n",
       describe({data(0x10, {0x42}), start(0)})},
      {"records after the end record are read", ":00123401B9\n:0100100042AD\n",
       describe({start(0x1234), data(0x10, {0x42})})},
      {"data after a start record is a new record", ":0100100042AD\n:00000001FF\n:0100110042AC\n",
       describe({data(0x10, {0x42}), start(0), data(0x11, {0x42})})},
      {"carriage returns and blank lines", "\r\n:0100100042AD\r\n\r\n:00000001FF\r\n",
       describe({data(0x10, {0x42}), start(0)})},
      {"lower-case digits", ":02000000abcd..\n", describe({data(0, {0xAB, 0xCD})})},
      {"type 04 sets the upper address of the data that follows", ":020000040001F9\n:0100100042AD\n",
       describe({data(0x10010, {0x42})})},
      {"type 02 sets a segment base", ":020000021000EC\n:0100100042AD\n", describe({data(0x10010, {0x42})})},
      {"type 02: a record wraps within its segment", ":020000021000EC\n:02FFFF000102..\n",
       describe({data(0x1FFFF, {1}), data(0x10000, {2})})},
      {"type 04: a record wraps at 4 GiB", ":02000004FFFFFC\n:02FFFF000102..\n",
       describe({data(0xFFFFFFFF, {1}), data(0, {2})})},
      {"without an upper address a record runs on past 64 KiB", ":02FFFF000102..\n",
       describe({data(0xFFFF, {1, 2})})},
      {"data running on under a new upper address stays one record",
       ":01FFFF0001..\n:020000040001F9\n:0100000002..\n", describe({data(0xFFFF, {1, 2})})},
      {"type 05 gives the start address, the end record then none", ":04000005000123458E\n:00000001FF\n",
       describe({start(0x12345)})},
      {"type 03 gives CS:IP as the address it points to", ":0400000300012345..\n:00000001FF\n",
       describe({start(0x2355)})},
      {"after type 04 alone the end record still gives the start", ":020000040001F9\n:00123401B9\n",
       describe({start(0x1234)})},
      {"checksums are not verified", ":0100100042FF\n", describe({data(0x10, {0x42})})},
      {"bad digits are read as zero", ":01001000G2AD\n", describe({data(0x10, {0x02})})},
      {"no line end after the last record", ":0100100042AD", describe({data(0x10, {0x42})})},
      {"an empty file is an empty image", "", ""},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(intelHexConverter(), c.file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    // The description shows how the data is divided into records as well as the bytes, so wrong
    // merging fails too: the byte at 0x11 must stay apart from the one at 0x10 when a start record
    // lies between them.
    EXPECT_EQ(describe(r.image), c.expected) << c.name;
  }
}

// Types 02 and 04 must carry two data bytes, and types 03 and 05 four. Between records only line
// ends are accepted, so even a trailing space is an error. A position in a message about a bad
// type or count is that of the record's colon, hence column 1.
TEST(IntelHexReading, FailsOnAnythingButARecordStart) {
  const struct {
    const char* name;
    std::string file;
    const char* where;  // part of the message
  } cases[] = {
      {"trailing space", ":00000001FF\n ", "line 2, column 1"},
      {"trailing tab", ":00000001FF\n\t", "byte 0x09"},
      {"end-of-file mark", ":00000001FF\n\x1A", "byte 0x1A"},
      {"text before the first record", "x:00000001FF\n", "'x'"},
      {"record cut short in its data", ":0300000001", "cut short"},
      {"record without its checksum", ":0100100042", "cut short"},
      {"a lone colon", ":", "cut short"},
      {"an unknown record type, named with its line", ":0100100042AD\n:00000006FA\n", "line 2, column 1 has type 06"},
      {"type FF", ":000000FF01\n", "type FF"},
      {"an upper address of three bytes", ":03000004000100F8\n", "has a count of 3 instead of 2"},
      {"a segment base of one byte", ":0100000210ED\n", "has a count of 1 instead of 2"},
      {"a linear start address of two bytes", ":020000050001F8\n", "line 1, column 1 has a count of 2 instead of 4"},
      {"a segment start address of five bytes", ":05000003000000000000\n", "has a count of 5 instead of 4"},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(intelHexConverter(), c.file);
    EXPECT_FALSE(r.ok) << c.name;
    // Only a part of the message is compared, so its wording may change around the position, type
    // or count that the case names.
    EXPECT_NE(r.error.find(c.where), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(IntelHexRoundTrip, WrittenFileReadsBackAsTheImage) {
  // Each piece tests a different path. The 600 bytes at 0x3FFF0 cross a 64 KiB boundary after 16
  // bytes, the piece at 0x20 needs upper address 0 again, and the last piece ends exactly at 4
  // GiB. The pieces do not touch, since adjacent ones would merge on reading, and the start
  // address comes last because the file holds it after the data.
  plugin::MemoryImage image = imageOf({data(0x0100, counting(300, 3)), data(0x8000, counting(5)),
                                       data(0x3FFF0, counting(600, 5)), data(0x20, counting(3)),
                                       data(0xFFFFFF00, counting(256)), start(0x12345678)});
  // At 64 bytes a run, the first 300 bytes become four full runs and one of 44, which the reader
  // must join into one record again.
  WriteResult w = writeWith(intelHexConverter(), image, "64");
  ASSERT_TRUE(w.ok) << w.error;
  ReadResult r = readWith(intelHexConverter(), w.file);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(describe(r.image), describe(image));
}

}  // namespace
}  // namespace zede::converters::test
