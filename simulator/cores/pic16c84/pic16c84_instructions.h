#pragma once
// The PIC16C84's 35 instructions as its data sheet encodes them, for the
// disassembler and for telling a defined word from an undefined one.
#include <cstdint>
#include <string>

namespace zede::sim::pic16c84 {

enum class Operands : uint8_t { None, FileDestination, File, BitFile, Literal, Address, Tris };

struct Instruction {
  uint16_t mask, match;
  const char* mnemonic;
  Operands operands;
};

// nullptr for a word the chip does not define.
const Instruction* decode(uint16_t word);

// The instruction as Microchip writes it: "BSF STATUS,5", "MOVLW 0x12",
// "GOTO 0x005". File registers are named for the bank `bank1` selects.
std::string disassemble(uint16_t word, bool bank1);

}  // namespace zede::sim::pic16c84
