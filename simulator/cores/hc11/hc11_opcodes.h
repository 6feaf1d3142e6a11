#pragma once
// The 68HC11's four opcode pages as Motorola's tables give them: mnemonic,
// addressing mode and E-clock cycles of every documented opcode. The
// executor and the disassembler read the same rows, so an instruction
// cannot run with one length and be shown with another.
#include <cstdint>

namespace zede::sim::hc11 {

enum class Mode : uint8_t {
  Inherent,
  Immediate8,
  Immediate16,
  Direct,
  Extended,
  IndexedX,
  IndexedY,
  Relative,
  BitsDirect,         // dd mm
  BitsX,              // ff mm
  BitsY,
  BranchBitsDirect,   // dd mm rr
  BranchBitsX,
  BranchBitsY,
};

enum class Op : uint8_t {
  Undefined,
  // Accumulator and memory: A or B in `target`.
  Sub, Cmp, Sbc, And, Bit, Lda, Sta, Eor, Adc, Ora, Add,
  // Double accumulator, index registers and stack pointer.
  Subd, Addd, Cpd, Cpx, Cpy, Ldd, Ldx, Ldy, Lds, Std, Stx, Sty, Sts, Jsr, Jmp,
  // Read-modify-write on memory (target 0) or on A or B.
  Neg, Com, Lsr, Ror, Asr, Asl, Rol, Dec, Inc, Tst, Clr,
  Bset, Bclr, Brset, Brclr, Branch, Bsr,
  Nop, Idiv, Fdiv, Lsrd, Asld, Tap, Tpa, Inx, Dex, Iny, Dey, Clv, Sev, Clc, Sec, Cli, Sei,
  Sba, Cba, Tab, Tba, Daa, Aba, Tsx, Tsy, Ins, Des, Txs, Tys,
  Psha, Pshb, Pula, Pulb, Pshx, Pshy, Pulx, Puly, Rts, Abx, Aby, Rti, Mul, Wai, Swi,
  Xgdx, Xgdy, Stop,
};

enum Target : uint8_t { kMemory = 0, kAccA = 1, kAccB = 2 };

struct Opcode {
  const char* mnemonic = nullptr;
  Op op = Op::Undefined;
  Mode mode = Mode::Inherent;
  uint8_t cycles = 0;
  uint8_t target = kMemory;  // accumulator; the condition (low nibble) for branches
};

// Page 0 is the plain opcode, pages 1 to 3 follow the prebytes 0x18, 0x1A
// and 0xCD.
constexpr unsigned kPages = 4;
constexpr uint8_t kPrebytes[kPages] = {0x00, 0x18, 0x1A, 0xCD};

const Opcode& opcodeAt(unsigned page, uint8_t code);
// The page a first byte opens, or 0 when it is an opcode of its own.
unsigned pageOfPrebyte(uint8_t byte);
// Bytes after the opcode byte.
unsigned operandBytes(Mode mode);

}  // namespace zede::sim::hc11
