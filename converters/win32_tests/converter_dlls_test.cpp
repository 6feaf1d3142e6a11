// Every converter DLL of the build's modules folder, loaded through the
// editor's plug-in host: its strings and capabilities as the formats define
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_installation.h"
#include "copyright.h"
#include "plugin_host.h"

namespace zede::wren {
namespace {

struct ExpectedConverter {
  const char* dll;
  const char* name;
  const char* description;
  int32_t format;
  int32_t flags;
  const char* defaults;
};

// In load order: the host takes the DLLs by name.
const ExpectedConverter kConverters[] = {
    {"cn_bin.dll", "Binary", "Binary data dump", 1, 3, ""},
    {"cn_exe.dll", "EXE", "MS-DOS Executable", 7, 1, ""},
    {"cn_hc11obj.dll", "Hiware HC11 object files", "Hiware HC11 object files", 9, 1, "C:\\HICROSS\\PROG"},
    {"cn_hexdump.dll", "Hex", "Hex data dump", 2, 3, ""},
    {"cn_ihex.dll", "Intel Hex", "Intel Hex format", 3, 3, "32"},
    {"cn_muf.dll", "Muf", "MUF format", 8, 1, ""},
    {"cn_pdp11.dll", "PDP-11", "PDP-11 format", 4, 3, "50"},
    {"cn_proc.dll", "Processor file", "Processor file", 2, 3, ""},
    {"cn_srec.dll", "Motorola S", "Motorola S format", 5, 3, "1+32"},
};

class ConverterDlls : public ::testing::Test {
 protected:
  void SetUp() override { found_ = host_.discoverPlugins(installation::buildInstallation().c_str()); }
  PluginHost host_;
  int found_ = 0;
};

TEST_F(ConverterDlls, EachIsAConverterWithItsIdentity) {
  // The download DLLs share the modules folder; none of them converts.
  EXPECT_EQ(found_, int(std::size(kConverters) + host_.downloaders().size()));
  EXPECT_TRUE(host_.toolPlugins().empty());
  ASSERT_EQ(host_.converters().size(), std::size(kConverters));
  for (size_t i = 0; i < std::size(kConverters); ++i) {
    const ExpectedConverter& expected = kConverters[i];
    const ConverterEntry& entry = host_.converters()[i];
    SCOPED_TRACE(expected.dll);
    EXPECT_EQ(entry.module, GetModuleHandleA(installation::buildModule(expected.dll).c_str()));
    EXPECT_STREQ(entry.name, expected.name);
    EXPECT_STREQ(entry.description, expected.description);
    EXPECT_STREQ(entry.copyright, converters::kConverterCopyright);
    EXPECT_EQ(entry.caps.format, expected.format);
    EXPECT_EQ(entry.caps.flags, expected.flags);
    EXPECT_STREQ(entry.caps.defaults, expected.defaults);
  }
}

// Format 2 has two converters: the hex dump reads it, the processor file,
// loaded later, writes it.
TEST_F(ConverterDlls, SharedFormatReadByTheFirstWrittenByTheLast) {
  ASSERT_NE(host_.findConverter(2), nullptr);
  EXPECT_STREQ(host_.findConverter(2)->name, "Hex");
  EXPECT_STREQ(host_.findWriter(2)->name, "Processor file");
}

// Converters without CAPS_WRITE give null from ConvertTo, whatever the image.
TEST_F(ConverterDlls, ReadOnlyConvertersWriteNothing) {
  plugin::MemoryImage image;
  image.appendData(0, std::vector<uint8_t>{1, 2, 3});
  const std::vector<uint8_t> payload = image.encode();
  plugin::DataBlock block(plugin::newDataBlock(0, payload.data(), payload.size()));
  for (const auto& entry : host_.converters()) {
    if (entry.caps.flags & plugin::kCapsWrite) continue;
    char settings[1024] = "";
    EXPECT_EQ(entry.convertTo(block.locked(), nullptr, settings), nullptr) << entry.name;
  }
}

}  // namespace
}  // namespace zede::wren
