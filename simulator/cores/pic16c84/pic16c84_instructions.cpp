/*
 * Turns a program word into its table row and into assembler text. decode compares the word with
 * each row's mask and match. disassemble starts from that row and lets its operand kind decide
 * which bits of the word to print, asking the file register map for names. Nothing here holds
 * state, so the caller passes in the bank.
 */
#include "pic16c84_instructions.h"

#include <cstdio>

#include "pic16c84_files.h"

namespace zede::sim::pic16c84 {
namespace {

// Mask bits are the ones that must equal match; the rest are operands or ignored. NOP leaves bits
// 6-5 free, so 0x0000, 0x0020, 0x0040 and 0x0060 all decode to it. No word fits two rows, so their
// order does not matter; a new row has to keep that true or come before the one it overlaps.
constexpr Instruction kInstructions[] = {
    {0x3F9F, 0x0000, "NOP", Operands::None, Op::Nop},
    {0x3FFF, 0x0008, "RETURN", Operands::None, Op::Return},
    {0x3FFF, 0x0009, "RETFIE", Operands::None, Op::Retfie},
    {0x3FFF, 0x0062, "OPTION", Operands::None, Op::Option},
    {0x3FFF, 0x0063, "SLEEP", Operands::None, Op::Sleep},
    {0x3FFF, 0x0064, "CLRWDT", Operands::None, Op::Clrwdt},
    {0x3FFF, 0x0065, "TRIS", Operands::Tris, Op::Tris},
    {0x3FFF, 0x0066, "TRIS", Operands::Tris, Op::Tris},
    {0x3F80, 0x0080, "MOVWF", Operands::File, Op::Movwf},
    {0x3F80, 0x0100, "CLRW", Operands::None, Op::Clrw},
    {0x3F80, 0x0180, "CLRF", Operands::File, Op::Clrf},
    {0x3F00, 0x0200, "SUBWF", Operands::FileDestination, Op::Subwf},
    {0x3F00, 0x0300, "DECF", Operands::FileDestination, Op::Decf},
    {0x3F00, 0x0400, "IORWF", Operands::FileDestination, Op::Iorwf},
    {0x3F00, 0x0500, "ANDWF", Operands::FileDestination, Op::Andwf},
    {0x3F00, 0x0600, "XORWF", Operands::FileDestination, Op::Xorwf},
    {0x3F00, 0x0700, "ADDWF", Operands::FileDestination, Op::Addwf},
    {0x3F00, 0x0800, "MOVF", Operands::FileDestination, Op::Movf},
    {0x3F00, 0x0900, "COMF", Operands::FileDestination, Op::Comf},
    {0x3F00, 0x0A00, "INCF", Operands::FileDestination, Op::Incf},
    {0x3F00, 0x0B00, "DECFSZ", Operands::FileDestination, Op::Decfsz},
    {0x3F00, 0x0C00, "RRF", Operands::FileDestination, Op::Rrf},
    {0x3F00, 0x0D00, "RLF", Operands::FileDestination, Op::Rlf},
    {0x3F00, 0x0E00, "SWAPF", Operands::FileDestination, Op::Swapf},
    {0x3F00, 0x0F00, "INCFSZ", Operands::FileDestination, Op::Incfsz},
    {0x3C00, 0x1000, "BCF", Operands::BitFile, Op::Bcf},
    {0x3C00, 0x1400, "BSF", Operands::BitFile, Op::Bsf},
    {0x3C00, 0x1800, "BTFSC", Operands::BitFile, Op::Btfsc},
    {0x3C00, 0x1C00, "BTFSS", Operands::BitFile, Op::Btfss},
    {0x3800, 0x2000, "CALL", Operands::Address, Op::Call},
    {0x3800, 0x2800, "GOTO", Operands::Address, Op::Goto},
    {0x3C00, 0x3000, "MOVLW", Operands::Literal, Op::Movlw},
    {0x3C00, 0x3400, "RETLW", Operands::Literal, Op::Retlw},
    {0x3F00, 0x3800, "IORLW", Operands::Literal, Op::Iorlw},
    {0x3F00, 0x3900, "ANDLW", Operands::Literal, Op::Andlw},
    {0x3F00, 0x3A00, "XORLW", Operands::Literal, Op::Xorlw},
    {0x3E00, 0x3C00, "SUBLW", Operands::Literal, Op::Sublw},
    {0x3E00, 0x3E00, "ADDLW", Operands::Literal, Op::Addlw},
};

// The format must take exactly one unsigned value. Text beyond 15 characters would be cut off by
// snprintf.
std::string hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The word carries only seven address bits, so the bank supplies bit 7: 0x0086 names PORTB in bank
// 0 and TRISB in bank 1. Unnamed addresses print as the seven bits encoded, without the bank.
std::string file(uint16_t word, bool bank1) {
  const uint8_t address = uint8_t((bank1 ? 0x80 : 0) | (word & 0x7F));
  if (const char* name = fileRegister(address).name) return name;
  return hex("0x%02X", word & 0x7F);
}

}  // namespace

// The masks ignore bits 15-14, so a value wider than 14 bits would match as if they were clear.
const Instruction* decode(uint16_t word) {
  for (const Instruction& instruction : kInstructions)
    if ((word & instruction.mask) == instruction.match) return &instruction;
  return nullptr;
}

std::string disassemble(uint16_t word, bool bank1) {
  const Instruction* instruction = decode(word);
  if (!instruction) return hex("DW 0x%04X", word);
  std::string text = instruction->mnemonic;
  switch (instruction->operands) {
    case Operands::None: break;
    case Operands::FileDestination: text += " " + file(word, bank1) + ((word & 0x80) ? ",F" : ",W"); break;
    case Operands::File: text += " " + file(word, bank1); break;
    // The bit number sits in bits 9-7: 0x1683 >> 7 is 0x2D, whose low three bits give 5.
    case Operands::BitFile: text += " " + file(word, bank1) + "," + char('0' + ((word >> 7) & 7)); break;
    case Operands::Literal: text += hex(" 0x%02X", word & 0xFF); break;
    // Only the 11 bits held in the word are shown; the upper PC bits come from PCLATH when the
    // instruction runs.
    case Operands::Address: text += hex(" 0x%03X", word & 0x7FF); break;
    case Operands::Tris: text += hex(" 0x%02X", word & 0x07); break;
  }
  return text;
}

}  // namespace zede::sim::pic16c84
