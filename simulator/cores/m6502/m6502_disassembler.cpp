/*
 * Turns one instruction into text through a single table lookup on its opcode byte: the entry
 * gives the operation and the mode, and the mode picks both the operand's notation and the length
 * returned. No state is kept between calls.
 */
#include "m6502_disassembler.h"

#include <cstdio>

#include "m6502_opcodes.h"

namespace zede::sim::m6502 {

Disassembly disassemble(const uint8_t bytes[3], uint16_t address) {
  const OpInfo& info = opcodeTable()[bytes[0]];
  char text[32];
  if (info.op == Op::Undefined) {
    std::snprintf(text, sizeof text, ".BYTE $%02X", bytes[0]);
    // Only one byte is consumed, so a listing picks up again at the very next address.
    return {1, text, false};
  }
  const char* name = mnemonic(info.op);
  const unsigned byte = bytes[1];
  // The low byte comes first in memory: 0x34 0x12 prints as $1234.
  const unsigned word = bytes[1] | bytes[2] << 8;
  switch (info.mode) {
    case Mode::Implied: std::snprintf(text, sizeof text, "%s", name); break;
    case Mode::Accumulator: std::snprintf(text, sizeof text, "%s A", name); break;
    case Mode::Immediate: std::snprintf(text, sizeof text, "%s #$%02X", name, byte); break;
    case Mode::ZeroPage: std::snprintf(text, sizeof text, "%s $%02X", name, byte); break;
    case Mode::ZeroPageX: std::snprintf(text, sizeof text, "%s $%02X,X", name, byte); break;
    case Mode::ZeroPageY: std::snprintf(text, sizeof text, "%s $%02X,Y", name, byte); break;
    case Mode::Absolute: std::snprintf(text, sizeof text, "%s $%04X", name, word); break;
    case Mode::AbsoluteX: std::snprintf(text, sizeof text, "%s $%04X,X", name, word); break;
    case Mode::AbsoluteY: std::snprintf(text, sizeof text, "%s $%04X,Y", name, word); break;
    case Mode::Indirect: std::snprintf(text, sizeof text, "%s ($%04X)", name, word); break;
    case Mode::IndexedIndirect: std::snprintf(text, sizeof text, "%s ($%02X,X)", name, byte); break;
    case Mode::IndirectIndexed: std::snprintf(text, sizeof text, "%s ($%02X),Y", name, byte); break;
    case Mode::Relative:
      // The offset is signed and counts from the next instruction; the cast wraps the target to 16
      // bits. At 0x0200, 0xFE is -2 and gives $0200.
      std::snprintf(text, sizeof text, "%s $%04X", name, unsigned(uint16_t(address + 2 + int8_t(byte))));
      break;
  }
  return {instructionLength(info.mode), text, info.op == Op::JSR};
}

}  // namespace zede::sim::m6502
