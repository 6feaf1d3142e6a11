// Object files of every format Wren builds, into a core, and where the
// program then starts.
#include <gtest/gtest.h>

#include <string>

#include "core_registry.h"
#include "image_loading.h"

namespace zede::sim {
namespace {

// Reads text that must be readable. The size is passed along, so zero bytes in a binary would not
// cut it short, and a failure shows the reader's error.
plugin::MemoryImage read(const std::string& text, std::optional<uint32_t> binaryAt = std::nullopt) {
  plugin::MemoryImage image;
  std::string error;
  EXPECT_TRUE(readObject(reinterpret_cast<const uint8_t*>(text.data()), text.size(), binaryAt, image, error)) << error;
  return image;
}

// Reads text that must be refused, without a load address, and returns the reason for the test to
// compare.
std::string readError(const std::string& text) {
  plugin::MemoryImage image;
  std::string error;
  EXPECT_FALSE(readObject(reinterpret_cast<const uint8_t*>(text.data()), text.size(), std::nullopt, image, error));
  return error;
}

// The same three bytes 86 40 01 at 0xE000 in each format.
const char kMuf[] =
    "MBHC11,04TEST.\r\nAD8,2,M.\r\nSB1.\r\nST1,A.\r\nCS.\r\nASP1,0000E000.\r\nLD864001.CS00.\r\n"
    "ASG,0000E000.\r\nME.\r\n";
// The last byte of a record makes its sum 0 modulo 256: 03+E0+00+00+86+40+01 is 0x1AA, so the
// checksum is 0x56.
const char kIntelHex[] = ":03E0000086400156\n:00000001FF\n";
// Here the checksum is the complement of the sum's low byte: 06+E0+00+86+40+01 is 0x1AD, which
// gives 0x52.
const char kMotorolaS[] = "S00600004844521B\nS106E00086400152\nS9030000FC\n";

TEST(ImageLoading, EachFormatGivesTheSameBytes) {
  for (const char* text : {kMuf, kIntelHex, kMotorolaS}) {
    const plugin::MemoryImage image = read(text);
    plugin::FlatImage flat;
    std::string error;
    ASSERT_TRUE(image.flatten(flat, 1 << 20, error)) << error;
    EXPECT_EQ(flat.base, 0xE000u) << text;
    EXPECT_EQ(flat.bytes, (std::vector<uint8_t>{0x86, 0x40, 0x01})) << text;
  }
  // Passing 0xE000 skips the search for a format, and the bytes become one segment at that
  // address.
  const plugin::MemoryImage binary = read(std::string("\x86\x40\x01", 3), 0xE000);
  ASSERT_EQ(binary.segments().size(), 1u);
  EXPECT_EQ(binary.segments()[0].address, 0xE000u);
}

TEST(ImageLoading, UnreadableFilesSayWhatTheyAreNot) {
  EXPECT_EQ(readError("hello"), "not a MUF, Intel Hex or Motorola S file (a binary needs --load ADDR)");
  EXPECT_EQ(readError(""), "not a MUF, Intel Hex or Motorola S file (a binary needs --load ADDR)");
  // rfind with position 0 tests how the text begins. These three inputs have a first record that
  // picks a format, so the failure comes from that format's reader, whose own words after the
  // prefix are left open.
  EXPECT_EQ(readError("MBX,00.\nLD01.\n").rfind("cannot read it as Muf: ", 0), 0u);
  EXPECT_EQ(readError(":0300000001\n x").rfind("cannot read it as Intel Hex: ", 0), 0u);
  EXPECT_EQ(readError("S5030000FC\n").rfind("cannot read it as Motorola S: ", 0), 0u);
  // A file that cannot be read is never taken for an empty one.
  for (const std::string path : {"no such dir/../x.hex", "."}) {
    plugin::MemoryImage image;
    std::string error;
    EXPECT_FALSE(readObjectFile(path, std::nullopt, image, error)) << path;
    // A directory such as "." can be opened on some platforms and fails only when it is read, so
    // either message is right.
    EXPECT_TRUE(error.rfind("cannot open " + path + ": ", 0) == 0 || error.rfind("cannot read " + path + ": ", 0) == 0)
        << error;
  }
}

TEST(ImageLoading, WideCodeUnitsAreAddressedInUnits) {
  plugin::MemoryImage image;
  // Byte address 0x400E halves to 0x2007, the last unit of a space of 0x2008, while the segment
  // keeps both its bytes.
  image.appendData(0x400E, std::vector<uint8_t>{0xF9, 0x3F});
  image.addStart(0x0010);
  const plugin::MemoryImage units = inCodeUnits(image, SpaceInfo{"program", 0x2008, 14});
  ASSERT_EQ(units.segments().size(), 2u);
  EXPECT_EQ(units.segments()[0].address, 0x2007u);
  EXPECT_EQ(units.segments()[0].data.size(), 2u);
  EXPECT_EQ(units.segments()[1].address, 0x0010u);  // start addresses are left as written
}

// One way of giving a start address, and the PC expected after loadProgram. An empty optional
// means that this source is absent from the case.
struct StartCase {
  const char* what;
  bool vectorInImage;
  std::optional<uint32_t> imageStart;
  std::optional<uint32_t> commandLine;
  uint32_t pc;
};

TEST(ImageLoading, TheStartComesFromTheCommandLineTheVectorOrTheImage) {
  const CoreEntry* hc11 = findCore("hc11");
  ASSERT_NE(hc11, nullptr);
  const StartCase cases[] = {
      {"the vector wins over the start record", true, 0xE100, std::nullopt, 0xE000},
      {"the command line wins over both", true, 0xE100, 0xE200, 0xE200},
      {"without a vector, the start record", false, 0xE100, std::nullopt, 0xE100},
      {"neither: the reset vector as it is (0)", false, std::nullopt, std::nullopt, 0x0000},
  };
  for (const StartCase& c : cases) {
    plugin::MemoryImage image;
    image.appendData(0xE000, std::vector<uint8_t>{0x01});
    // The vector is stored high byte first, so E0 00 starts the program at 0xE000. One segment
    // covers both bytes, as loadProgram's test for a filled vector asks.
    if (c.vectorInImage) image.appendData(0xFFFE, std::vector<uint8_t>{0xE0, 0x00});
    if (c.imageStart) image.addStart(*c.imageStart);
    // A new core for each case: a vector left in memory by an earlier case would change where the
    // last one starts.
    auto core = hc11->make({});
    std::string error;
    ASSERT_TRUE(loadProgram(*core, *hc11, image, c.commandLine, error)) << error;
    EXPECT_EQ(core->pc(), c.pc) << c.what;
  }
  auto core = hc11->make({});
  std::string error;
  // 0x10000 is the first address past the 64 KiB. The empty image itself loads, so the refusal
  // comes from the start address, which the message gives in decimal.
  EXPECT_FALSE(loadProgram(*core, *hc11, plugin::MemoryImage(), uint32_t(0x10000), error));
  EXPECT_EQ(error, "the start address 65536 lies outside the memory space");
}

TEST(CoreRegistry, FindsCoresWhateverTheCase) {
  ASSERT_NE(findCore("HC11"), nullptr);
  // Compares pointers: both spellings must lead to the same entry of the table.
  EXPECT_EQ(findCore("hc11"), findCore("HC11"));
  // One character too few and one too many: a name that only shares its beginning with a core's
  // must not match.
  EXPECT_EQ(findCore("HC1"), nullptr);
  EXPECT_EQ(findCore("HC111"), nullptr);
  EXPECT_EQ(findCore("HC11")->resetVector, std::optional<uint32_t>(0xFFFE));
  EXPECT_NE(registeredCoreNames().find("HC11"), std::string::npos);
}

}  // namespace
}  // namespace zede::sim
