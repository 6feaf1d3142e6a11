#pragma once
// The PIC16C84's 35 instructions as its data sheet encodes them, for the
// disassembler and for telling a defined word from an undefined one.
#include <cstdint>
#include <string>

namespace zede::sim::pic16c84 {

enum class Operands : uint8_t { None, FileDestination, File, BitFile, Literal, Address, Tris };

// What the core executes, one value per instruction.
enum class Op : uint8_t {
  Nop, Return, Retfie, Option, Sleep, Clrwdt, Tris, Movwf, Clrw, Clrf, Subwf, Decf, Iorwf, Andwf, Xorwf,
  Addwf, Movf, Comf, Incf, Decfsz, Rrf, Rlf, Swapf, Incfsz, Bcf, Bsf, Btfsc, Btfss, Call, Goto, Movlw,
  Retlw, Iorlw, Andlw, Xorlw, Sublw, Addlw, Undefined
};

struct Instruction {
  uint16_t mask, match;
  const char* mnemonic;
  Operands operands;
  Op op;
};

// nullptr for a word the chip does not define.
const Instruction* decode(uint16_t word);

// The instruction as Microchip writes it: "BSF STATUS,5", "MOVLW 0x12",
// "GOTO 0x005". File registers are named for the bank `bank1` selects.
std::string disassemble(uint16_t word, bool bank1);

}  // namespace zede::sim::pic16c84
