#pragma once
// The 8051's instruction set as Intel's table gives it: the text of each
// opcode with its operand fields, its length in bytes and its machine cycles.
#include <cstdint>

namespace zede::sim::i8051 {

// Fields in `text`, each standing for bytes of the instruction:
//   %d  direct address in byte 1     %D  direct address in byte 2
//   %i  data in byte 1               %I  data in byte 2
//   %w  16-bit data in bytes 1-2     %l  16-bit address in bytes 1-2
//   %a  11-bit address (opcode bits 7-5, byte 1)
//   %b  bit address in byte 1        %r  relative target in the last byte
struct Opcode {
  const char* text;  // nullptr: the opcode is undefined
  uint8_t length;
  uint8_t cycles;
};

extern const Opcode kOpcodes[256];

}  // namespace zede::sim::i8051
