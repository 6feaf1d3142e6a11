#pragma once
// One 8051 instruction as Intel writes it: "MOV A,#40H", "CPL P1.0",
// "LJMP 0030H"; registers by name, targets as absolute addresses.
#include <cstdint>
#include <string>

namespace zede::sim::i8051 {

struct DecodedText {
  std::string text;
  unsigned length = 1;
};

// `code` is the whole 64 KiB code space; an instruction running past its
// end wraps as the program counter does.
DecodedText disassemble(const uint8_t* code, uint16_t address);

}  // namespace zede::sim::i8051
