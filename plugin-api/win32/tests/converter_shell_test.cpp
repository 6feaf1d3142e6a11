/*
 * Exercises the shell that wraps a converter core in global memory blocks, using a toy format
 * simple enough that each result can be predicted byte by byte. File blocks go through
 * convertFromBlock, which yields an image block, and that block goes through convertToBlock, which
 * yields a file block again. Two cores share one reader, and one of them has no writer, so
 * refusals can be provoked as well as successes.
 */
#include "converter_shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "global_block.h"

namespace zede::plugin {
namespace {

using Bytes = std::vector<uint8_t>;

// A format whose file is its bytes, loaded at 0x100; "X" cannot be read,
// and the settings string is written after the flattened bytes.
bool readBytes(const uint8_t* data, size_t size, MemoryImage& image, std::string& error) {
  // The size test comes first so that an empty file never has its first byte read.
  if (size && data[0] == 'X') {
    error = "X is no data";
    return false;
  }
  if (size && data[0] == '!') throw std::runtime_error("thrown inside the core");
  image.appendData(0x100, data, size);
  return true;
}

bool writeBytes(const MemoryImage& image, const std::string& settings, Bytes& out, std::string& error) {
  FlatImage flat;
  if (!image.flatten(flat, 1 << 20, error)) return false;
  out = flat.bytes;
  out.insert(out.end(), settings.begin(), settings.end());
  return true;
}

const ConverterCore kReadWrite{{"Test", "Test format", "(c)", 77, kCapsRead | kCapsWrite, "1+2"}, readBytes, writeBytes};
const ConverterCore kReadOnly{{"Test", "Test format", "(c)", 77, kCapsRead, ""}, readBytes, nullptr};

DataBlock fileBlock(const std::string& text) {
  return DataBlock(newDataBlock(77, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ConverterShell, CapsFromTheIdentity) {
  ConverterCaps caps;
  // Filling with a nonzero pattern keeps a field that fillCaps left untouched from passing as a
  // zeroed one.
  std::memset(&caps, 0x55, sizeof caps);
  EXPECT_EQ(fillCaps(kReadWrite, &caps), &caps);
  EXPECT_EQ(caps.format, 77);
  EXPECT_EQ(caps.flags, 3);
  EXPECT_STREQ(caps.defaults, "1+2");
}

TEST(ConverterShell, ConvertFromGivesAnUnlockedImageBlock) {
  DataBlock file = fileBlock("ab");
  HGLOBAL result = convertFromBlock(kReadWrite, file.locked());
  ASSERT_NE(result, nullptr);
  // Checked on the raw handle, because the DataBlock made next holds its block locked.
  EXPECT_EQ(GlobalFlags(result) & GMEM_LOCKCOUNT, 0u);
  DataBlock image(result);
  EXPECT_EQ(image.header().format, 0);
  // The image begins with the load address 0x100 in little-endian order (0, 1, 0, 0) and ends with
  // the two file bytes, 18 bytes in all.
  const Bytes expected = {0, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'};
  EXPECT_EQ(image.header().length, int32_t(expected.size()));
  EXPECT_EQ(Bytes(image.payload(), image.payload() + expected.size()), expected);
}

TEST(ConverterShell, FailuresGiveNull) {
  DataBlock unreadable = fileBlock("X");
  DataBlock throwing = fileBlock("!");
  EXPECT_EQ(convertFromBlock(kReadWrite, unreadable.locked()), nullptr);
  EXPECT_EQ(convertFromBlock(kReadWrite, throwing.locked()), nullptr);
  EXPECT_EQ(convertFromBlock(kReadWrite, nullptr), nullptr);

  // This block carries format 77, not the 0 of an image block.
  DataBlock notAnImage = fileBlock("ab");
  EXPECT_EQ(convertToBlock(kReadWrite, notAnImage.locked(), ""), nullptr);

  // A block of format 0 gets past the format check, leaving the core's null writer as the reason
  // for refusal.
  MemoryImage image;
  const Bytes payload = image.encode();
  DataBlock empty(newDataBlock(0, payload.data(), payload.size()));
  EXPECT_EQ(convertToBlock(kReadOnly, empty.locked(), ""), nullptr);
}

TEST(ConverterShell, ConvertToWritesTheFormatWithItsSettings) {
  DataBlock file = fileBlock("ab");
  DataBlock image(convertFromBlock(kReadWrite, file.locked()));
  char settings[] = "+s";
  // A null settings pointer must act like an empty string. The cast gives both list elements the
  // type char*, which the loop needs to deduce its list.
  for (char* given : {settings, static_cast<char*>(nullptr)}) {
    DataBlock out(convertToBlock(kReadWrite, image.locked(), given));
    ASSERT_TRUE(out.valid());
    EXPECT_EQ(out.header().format, 77);
    const std::string expected = given ? "ab+s" : "ab";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.payload()), size_t(out.header().length)), expected);
  }
}

}  // namespace
}  // namespace zede::plugin
