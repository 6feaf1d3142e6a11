#pragma once
// The 6502's opcode map: what each of the 256 opcodes does, how it finds its
// operand and what it costs, as one table that both the execution and the
// disassembly read.
#include <array>
#include <cstdint>

namespace zede::sim::m6502 {

enum class Mode : uint8_t {
  Implied, Accumulator, Immediate, ZeroPage, ZeroPageX, ZeroPageY,
  Absolute, AbsoluteX, AbsoluteY, Indirect, IndexedIndirect, IndirectIndexed, Relative,
};

enum class Op : uint8_t {
  ADC, AND, ASL, BCC, BCS, BEQ, BIT, BMI, BNE, BPL, BRK, BVC, BVS, CLC, CLD, CLI, CLV,
  CMP, CPX, CPY, DEC, DEX, DEY, EOR, INC, INX, INY, JMP, JSR, LDA, LDX, LDY, LSR, NOP,
  ORA, PHA, PHP, PLA, PLP, ROL, ROR, RTI, RTS, SBC, SEC, SED, SEI, STA, STX, STY, TAX,
  TAY, TSX, TXA, TXS, TYA,
  // The NMOS chip's undocumented but stable combinations.
  SLO, RLA, SRE, RRA, SAX, LAX, DCP, ISC, ANC, ALR, ARR, SBX,
  Undefined,
};

struct OpInfo {
  Op op = Op::Undefined;
  Mode mode = Mode::Implied;
  uint8_t cycles = 0;
  bool pagePenalty = false;  // one cycle more when the indexed address crosses a page
  bool documented = false;
};

const std::array<OpInfo, 256>& opcodeTable();
const char* mnemonic(Op op);
// Bytes of an instruction in this mode, the opcode included. Inline: the
// core asks it for every instruction.
constexpr unsigned instructionLength(Mode mode) {
  switch (mode) {
    case Mode::Implied:
    case Mode::Accumulator:
      return 1;
    case Mode::Absolute:
    case Mode::AbsoluteX:
    case Mode::AbsoluteY:
    case Mode::Indirect:
      return 3;
    default:
      return 2;
  }
}

}  // namespace zede::sim::m6502
