// The bundled example assembles for the bundled example processor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "expect.h"
#include "muf_image.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

std::string readSourceFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Example, DemoProgramAssemblesToItsInstructionBytes) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("DEMO.ASM", readSourceFile(EXAMPLES_DIR "/demo.asm"));
  box.write("DEMO.PRO", readSourceFile(EXAMPLES_DIR "/DEMO.PRO"));
  RunResult r = box.run({"DEMO.ASM", "DEMO/L"});
  ASSERT_EQ(r.status, 0) << r.console;
  ASSERT_TRUE(r.errors.empty()) << r.console;
  // Encodings from the DEMO instruction table; BRA LOOP at 100D jumps back
  // to 1005 relative to 100F: -10.
  const std::vector<uint8_t> expected = {
      0x86, 0x00, 0xB7, 0x00, 0x80, 0xB6, 0x00, 0x80, 0x8B, 0x01, 0xB7, 0x00, 0x80, 0x20,
      0xF6, 0x01, 0x39, 'D',  'E',  'M',  'O',  0x00, 0x10, 0x00, 0x10, 0x10, 0x00, 0x14};
  std::map<uint32_t, uint8_t> image = decodeMufData(box.read("DEMO.MUF"));
  ASSERT_EQ(image.begin()->first, 0x1000u);
  std::vector<uint8_t> bytes;
  for (const auto& [address, b] : image) bytes.push_back(b);
  EXPECT_EQ(bytes, expected);
  EXPECT_NE(withoutCarriageReturns(box.read("DEMO.MUF")).find("ASG,00001000.\nME.\n"), std::string::npos);
}

}  // namespace
}  // namespace tarn::test
