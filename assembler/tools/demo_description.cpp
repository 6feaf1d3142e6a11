// Writes the description of DEMO, the small 8-bit example processor that
// the bundled example is written for, as .PRO text on standard output.
//
// DEMO: 8-bit units, most significant byte first, 16-bit addresses.
//   LDA #n  86 nn      LDA a  B6 hh ll    STA a  B7 hh ll
//   ADD #n  8B nn      JMP a  7E hh ll    BRA r  20 rr (relative to the next instruction)
//   NOP     01         RTS    39
#include <cstdio>

#include "pro_builder.h"

using tarn::test::ProBuilder;

namespace {

// Action words (op << 3 | field, value) and control words.
constexpr uint8_t kOpcode = 4 << 3, kLength = 1 << 3, kValue = 8 << 3;
constexpr uint8_t kField1 = 1;
constexpr uint8_t kDone = 0x80;       // success: complete; failure: report
constexpr uint8_t kJumpOrNext = 0x20;  // success: jump; failure: next step

}  // namespace

int main() {
  ProBuilder b;
  b.name("DEMO").flags(0x01).relOffset(2).actionSize(8).revision(1).listAddrBytes(2).objAddrSize(2);
  b.fieldOffsets({1, 3, 6, 6, 6, 6, 6, 6});

  // Immediate or absolute: '#' selects the immediate form, else a 16-bit address.
  const uint16_t immediateOrAbsolute = b.nextOffset();
  b.data({0xC2, '#', kOpcode, 0x00, kLength, 1, 0, 0, 0, 0, kJumpOrNext, 0x07,
          0xC3, 16, kOpcode, 0x30, kLength, 1, kValue | kField1, 2, kLength | kField1, 2, kDone, 0x00,
          0xC3, 8, kValue | kField1, 1, kLength | kField1, 1, 0, 0, 0, 0, kDone, 0x00});
  const uint16_t immediate = b.data({0xC2, '#', kOpcode, 0x00, kLength, 1, 0, 0, 0, 0, 0xA0, 0x01,
                                     0xC3, 8, kValue | kField1, 1, kLength | kField1, 1, 0, 0, 0, 0, kDone, 0x00});
  const uint16_t absolute = b.data({0xC3, 16, kOpcode, 0x00, kLength, 1, kValue | kField1, 2, kLength | kField1, 2,
                                    kDone, 0x00});
  const uint16_t relative = b.data({0xC6, 7, kOpcode, 0x00, kLength, 1, kValue | kField1, 1, kLength | kField1, 1,
                                    kDone, 0x00});
  const uint16_t inherent = b.data({0xCD, 0, kOpcode, 0x00, kLength, 1, 0, 0, 0, 0, kDone, 0x00});

  b.mnemonic("LDA", 0x86, immediateOrAbsolute)
      .mnemonic("STA", 0xB7, absolute)
      .mnemonic("ADD", 0x8B, immediate)
      .mnemonic("JMP", 0x7E, absolute)
      .mnemonic("BRA", 0x20, relative)
      .mnemonic("NOP", 0x01, inherent)
      .mnemonic("RTS", 0x39, inherent);
  std::fputs(b.fileText().c_str(), stdout);
  return 0;
}
