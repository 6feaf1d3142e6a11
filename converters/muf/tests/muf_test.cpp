// MUF: the records the reader uses, the ones it passes over, where it gives
// up, and the object files the assembler writes.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "format_ids.h"
#include "muf_converter.h"
#include "sandbox.h"

namespace zede::converters::test {
namespace {

// The null write function and the read-only flags belong together: the format is offered for
// reading alone.
TEST(MufIdentity, NameFormatFlagsDefaults) {
  const auto& core = mufConverter();
  EXPECT_STREQ(core.identity.name, "Muf");
  EXPECT_STREQ(core.identity.description, "MUF format");
  EXPECT_EQ(core.identity.format, plugin::kFormatMuf);
  EXPECT_EQ(core.identity.flags, plugin::kCapsRead);
  EXPECT_STREQ(core.identity.defaults, "");
  EXPECT_EQ(core.write, nullptr);
}

// The object file of the assembler's worked example, as written on Windows.
const char kWorkedExample[] =
    "MBDEMO,1DDEMO                         .\r\n"
    "CO1,27ZEDE macro assembler v1.5.0 Jul 22 1999.\r\n"
    "CO2,27DEMO                            rev   1.\r\n"
    "DT19990722165031.\r\n"
    "AD8,2,M.\r\n"
    "SB1.\r\n"
    "ST1,A.\r\n"
    "ASL1,00000100.\r\n"
    "ASS1,00000003.\r\n"
    "CS.\r\n"
    "CO3,3ADEMO                                                      .CS.\r\n"
    "ASP1,00000100.\r\n"
    "LD010203.CS6A.\r\n"
    "ASG,00000100.\r\n"
    "ME.\r\n";

// With AD16 a unit is two bytes, so ASP 0x100 puts the data at 0x200, while ASG 0x100 stays 0x100.
// In "MBM,05A.,B.." the length 05 covers "A.,B.", and only the dot after it ends the record.
// "XYZWME." is passed over as XY and ZW, which leaves ME to be read as a record; an odd number of
// unknown letters would shift the pairs.
TEST(MufReading, ImagesFromFiles) {
  const struct {
    const char* name;
    std::string file;
    // Text from `describe`, empty for an image without records. An ASP followed by an LD without
    // bytes still leaves an empty data record, so that case does not expect an empty string.
    std::string expected;
  } cases[] = {
      {"the worked example", kWorkedExample, describe({data(0x100, {1, 2, 3}), start(0x100)})},
      {"16-bit units scale data addresses, not the start",
       "AD16,2,M.\nASP1,00000100.\nLD0102.CS00.\nASG,00000100.\nME.\n",
       describe({data(0x200, {1, 2}), start(0x100)})},
      {"consecutive LD records make one segment", "ASP1,00000010.\nLD0102.CS11.\nLD03.CS22.\n",
       describe({data(0x10, {1, 2, 3})})},
      {"each ASP opens a segment, even adjacent", "ASP1,00000010.\nLD01.CS00.\nASP1,00000011.\nLD02.CS00.\n",
       describe({data(0x10, {1}), data(0x11, {2})})},
      {"no ASG, no start record", "AD8,2,M.\nASP1,0000FFFF.\nLD42.CS00.\nME.", describe({data(0xFFFF, {0x42})})},
      {"address digits as many as follow", "ASP1,1F.\nLD42.\n", describe({data(0x1F, {0x42})})},
      {"checksum not verified, or absent", "ASP1,00000000.\nLD42.CSFF.\nLD43.CS.\n", describe({data(0, {0x42, 0x43})})},
      {"counted text may hold '.' and ','", "MBM,05A.,B..\nCO1,03....\nASP1,2.\nLD01.\nME.",
       describe({data(2, {1})})},
      {"header records skipped", "SB1.\nST1,A.\nASL1,00000100.\nASS1,00000003.\nDT19990722165031.\nCS.\n", ""},
      {"unknown letters passed over in pairs", "XYZWME.", ""},
      {"an LD without bytes", "ASP1,00000010.\nLD.\n", describe({data(0x10, {})})},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(mufConverter(), c.file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    // Segment limits count as well as bytes: two LD records under one ASP must give one segment,
    // but a second ASP at the very next address must give two.
    EXPECT_EQ(describe(r.image), c.expected) << c.name;
  }
}

// In both column cases the reader takes 01 as a byte and stops at the fifth character, where it
// expects the dot: at the "a" of "LD01ab" and at the last 0 of "LD010". The length 27 is
// hexadecimal, 39 characters, far more than "short." has left. ASG closes the segment, so the LD
// after it fails just like one with no ASP at all.
TEST(MufReading, FailsOnBrokenRecords) {
  const struct {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"LD before any ASP", "AD8,2,M.\nLD01.CS00.\n", "without an address"},
      {"LD after ASG", "ASP1,0.\nLD01.\nASG,0.\nLD02.\n", "without an address"},
      {"lower-case digits end LD early", "ASP1,0.\nLD01ab.CS00.\n", "line 2, column 5"},
      {"odd digit in LD", "ASP1,0.\nLD010.\n", "line 2, column 5"},
      {"unknown A record", "AX.", "unknown record"},
      {"unknown C record", "CX.", "unknown record"},
      {"unknown D record", "DX.", "unknown record"},
      {"unknown L record", "LX.", "unknown record"},
      {"unknown M record", "MX.", "unknown record"},
      {"ME without its dot", "ME\n", "does not end with '.'"},
      {"CS with one digit", "CS1.", "does not end with '.'"},
      {"skipped record without a dot", "DT1999", "no '.'"},
      {"S record without a dot", "SB1", "no '.'"},
      {"ASP without a comma", "ASP1", "no ','"},
      {"counted text past the end", "CO1,27short.", "past the end"},
      {"counted text length not hex", "MBM,zz.", "two hexadecimal digits"},
      {"counted text without its dot", "CO1,02ab,", "does not end with '.'"},
      {"a record letter alone at the end", "ME.\nA", "cut short"},
  };
  for (const auto& c : cases) {
    ReadResult r = readWith(mufConverter(), c.file);
    EXPECT_FALSE(r.ok) << c.name;
    // A part of the message is enough, so each case shows that the read failed for the intended
    // reason and not for another one.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
}

// What tarn writes: 40 bytes become a full LD record and one that continues
// without an ASP of its own; a location change starts a new segment.
TEST(MufReading, ObjectFilesOfTheAssembler) {
  std::string source = " .LOC 16'200\n .8 ";
  Bytes forty;
  for (int i = 0; i < 40; ++i) {
    // The values run from 0 to 39 * 5 = 195, so each fits in a byte and none repeats; a lost or
    // swapped byte would show.
    source += (i ? "," : "") + std::to_string(i * 5);
    forty.push_back(uint8_t(i * 5));
  }
  // The start address 0x201 lies inside the first segment, not at its beginning, so it cannot be
  // mistaken for a segment address.
  source += "\n .LOC 16'300\n .8 16'AA,16'BB\n .START 16'201\n .END\n";
  tarn::test::Assembled a = tarn::test::assemble(source);
  // The assembler must succeed before its output is judged; otherwise an assembly error would look
  // like a fault of the reader. Its console text is shown on failure.
  ASSERT_EQ(a.run.status, 0) << a.run.console;
  ASSERT_FALSE(a.muf.empty());
  ReadResult r = readWith(mufConverter(), a.muf);
  ASSERT_TRUE(r.ok) << r.error << "\n" << a.muf;
  // The forty bytes are expected as one segment although they come from two LD records, which
  // checks that the second continues where the first ended.
  EXPECT_EQ(describe(r.image), describe({data(0x200, forty), data(0x300, {0xAA, 0xBB}), start(0x201)})) << a.muf;
}

}  // namespace
}  // namespace zede::converters::test
