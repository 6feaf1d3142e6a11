// Intel Hex files that GNU objcopy writes (avr-objcopy from binutils-avr)
// for a small program whose image runs past 64 KiB: we read each into the
// bytes that avr-objcopy -O binary gives, and the start address that
// srec_info reads.
#include <gtest/gtest.h>

#include <sstream>

#include "binary_converter.h"
#include "converter_test.h"
#include "intel_hex_converter.h"
#include "oracle_files.h"

namespace zede::converters::test {
namespace {

class AvrObjcopyOracle : public OracleFiles {
 protected:
  void SetUp() override {
    if (!available("avr-gcc --version") || !available("avr-objcopy --version"))
      GTEST_SKIP() << "avr-gcc or avr-objcopy is not installed";
    makeFolder("avr-objcopy-oracle-");
  }
};

uint64_t srecInfoStart(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Execution Start Address:", 0) == 0) return std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
  return 0;
}

TEST_F(AvrObjcopyOracle, ObjcopyIntelHexReadsAsItsBinary) {
  run("avr-gcc -mmcu=atmega2560 -Os -o " + path("far.elf") + " " ZEDE_AVR_PROGRAM);
  const struct {
    const char* name;
    const char* options;  // where objcopy puts the image, and its start address
  } cases[] = {
      {"segment records (02), no start", ""},
      {"segment records (02), start as CS:IP (03)", "--set-start 0x12345"},
      {"linear records (04) above 16 MiB, start (05)",
       "--change-addresses 0xFF8000 --set-start 0x12345678"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sections = " -j .text -j .data ";
    run(std::string("avr-objcopy") + sections + c.options + " -O ihex " + path("far.elf") + " " + path("far.hex"));
    run(std::string("avr-objcopy") + sections + c.options + " -O binary " + path("far.elf") + " " + path("far.bin"));

    ReadResult r = readWith(intelHexConverter(), get("far.hex"));
    ASSERT_TRUE(r.ok) << r.error;
    WriteResult flat = writeWith(binaryConverter(), r.image);
    ASSERT_TRUE(flat.ok) << flat.error;
    const Bytes expected = get("far.bin");
    ASSERT_GT(expected.size(), 0x10000u);
    EXPECT_TRUE(flat.file == expected) << "read " << flat.file.size() << " bytes, objcopy's binary has "
                                       << expected.size();

    uint32_t start = 0;
    EXPECT_TRUE(r.image.startAddress(start));
    EXPECT_EQ(start, srecInfoStart(run("srec_info " + path("far.hex") + " -intel")));
  }
}

}  // namespace
}  // namespace zede::converters::test
