// Processor descriptions, each assembled twice to check that pass 2 taking
// over pass-1 results does not show. The input holds a description and
// instruction lines, separated by the first "\n@@\n" (without one, all of
// it is the description and a few fixed lines are assembled). The first
// byte chooses how the description part becomes X.PRO:
//   even: written as it is, so the hexadecimal text reader sees anything;
//   odd:  taken as the binary description, with its length, version and
//         checksum made right and written as hexadecimal text, so that the
//         tables and operand programs are reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "pro_builder.h"

namespace {

constexpr std::size_t kMaxInput = 8192;
constexpr std::string_view kSeparator = "\n@@\n";
constexpr std::string_view kDefaultLines = " LDA #1\n LDA 5,X\n ADD 300\nL: BRA L\n INC A\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxInput) return -1;
  const bool binary = data[0] & 1;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = rest.find(kSeparator);
  const std::string_view description = rest.substr(0, cut);
  const std::string_view lines = cut == std::string_view::npos ? kDefaultLines : rest.substr(cut + kSeparator.size());
  if (tarn::fuzz::hasSlowFill(lines)) return -1;

  if (binary) {
    std::vector<uint8_t> bytes(description.begin(), description.end());
    if (bytes.size() < 32 || bytes.size() > 0xFFFF) return -1;
    bytes[0] = static_cast<uint8_t>(bytes.size() >> 8);
    bytes[1] = static_cast<uint8_t>(bytes.size());
    bytes[4] = 1;
    tarn::fuzz::writeScratchFile("X.PRO", tarn::test::proText(bytes));
  } else {
    tarn::fuzz::writeScratchFile("X.PRO", description);
  }
  tarn::fuzz::writeScratchFile("PROG.ASM", ".PROC X\n" + std::string(lines));
  tarn::fuzz::checkPassTwoReuse({"PROG.ASM", "OUT/L"}, {"OUT.MUF", "OUT.LST"});
  // Without a listing pass 2 takes over more.
  tarn::fuzz::checkPassTwoReuse({"PROG.ASM"}, {"PROG.MUF"});
  return 0;
}
