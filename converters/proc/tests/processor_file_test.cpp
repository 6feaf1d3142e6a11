// Processor files: the checksum byte, the hex dump text, and the assembler
// accepting what is written.
#include <gtest/gtest.h>

#include "converter_test.h"
#include "format_ids.h"
#include "processor_description.h"
#include "processor_file_converter.h"

namespace zede::converters::test {
namespace {

// The defaults are empty because the writer makes no use of its settings.
TEST(ProcessorFileIdentity, NameFormatFlagsDefaults) {
  const auto& id = processorFileConverter().identity;
  EXPECT_STREQ(id.name, "Processor file");
  EXPECT_STREQ(id.description, "Processor file");
  EXPECT_EQ(id.format, plugin::kFormatProcessorFile);
  EXPECT_EQ(id.flags, plugin::kCapsRead | plugin::kCapsWrite);
  EXPECT_STREQ(id.defaults, "");
}

// The 0x77 already in byte 31 must not count towards the sum, so the writer has to clear that byte
// before adding up.
TEST(ProcessorFileWriting, ChecksumByteMakesTheSumZero) {
  Bytes zeros(40, 0);
  zeros[31] = 0x77;  // replaced
  WriteResult r = writeWith(processorFileConverter(), imageOf({data(0x100, zeros)}));
  ASSERT_TRUE(r.ok) << r.error;
  // (256 - 40) mod 256 = 216: the 32nd pair of the first line.
  const std::string expected = std::string(62, '0') + "D8" + std::string(14, '0') + "\n" + "00\n";
  // The 62 zeros are the 31 bytes before the checksum. The first line holds 39 bytes and the last
  // one goes on a line of its own; the load address 0x100 does not appear in the text.
  EXPECT_EQ(r.text(), expected);
}

TEST(ProcessorFileWriting, TheAssemblerAcceptsTheFile) {
  // A minimal description: declared size, version 1, anything after.
  Bytes bytes(64);
  // Filler whose 64 values all differ, since 29 is odd; the header bytes are set over it
  // afterwards.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 29 + 3);
  bytes[0] = 0;
  // Bytes 0 and 1 together declare the size, here 00 40 for 64 bytes.
  bytes[1] = uint8_t(bytes.size());
  bytes[4] = 1;
  WriteResult r = writeWith(processorFileConverter(), imageOf({data(0, bytes)}));
  ASSERT_TRUE(r.ok) << r.error;
  tarn::ProcessorDescription description;
  EXPECT_EQ(tarn::ProcessorDescription::parse(r.text(), description), 0);
  EXPECT_EQ(description.size(), bytes.size());
}

// With 31 bytes the last index is 30, so there is no byte 31 to hold the checksum; 32 is the
// smallest size that can be written.
TEST(ProcessorFileWriting, ImageWithoutAChecksumByteIsRefused) {
  for (size_t size : {0, 1, 31}) {
    WriteResult r = writeWith(processorFileConverter(), imageOf({data(0, Bytes(size, 1))}));
    EXPECT_FALSE(r.ok) << size;
    EXPECT_NE(r.error.find("at least 32"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(writeWith(processorFileConverter(), imageOf({data(0, Bytes(32, 1))})).ok);
}

// Three bytes are enough for reading, although the writer would refuse them. A space between the
// pairs makes the read fail.
TEST(ProcessorFileReading, LikeAHexDumpWithoutCheckingTheSum) {
  ReadResult r = readWith(processorFileConverter(), std::string("0102\nFF\n"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(describe(r.image), describe({data(0, {1, 2, 0xFF})}));
  EXPECT_FALSE(readWith(processorFileConverter(), std::string("01 02\n")).ok);
}

}  // namespace
}  // namespace zede::converters::test
