/*
 * Spells out the 6502 instruction set as two lists of rows and expands them once, during static
 * initialisation, into an array indexed by the opcode byte, so that decoding is a plain array
 * access. An opcode in neither list keeps the defaults of OpInfo and thereby counts as undefined.
 * Which list a row stands in decides its documented flag; the row itself does not carry it. A
 * separate array of names, kept in the order of the Op enumeration, turns an operation into text.
 * Nothing writes to the table or the names after start-up.
 */
#include "m6502_opcodes.h"

#include <cstddef>

namespace zede::sim::m6502 {
namespace {

using M = Mode;

// One row of the lists below. It carries its own opcode, so rows can be grouped by mnemonic
// instead of standing in opcode order. Rows are filled by position, and since code and cycles have
// the same type, swapping those two would still compile. For example {0x7D, ADC, AbsoluteX, 4,
// true} reads: opcode 0x7D adds from an absolute address plus X in 4 cycles, or 5 when the
// indexing crosses a page.
struct Entry {
  // Index of the row in the finished table. It has to be unique within its list: with a repeated
  // code the later row would replace the earlier one without any diagnostic.
  uint8_t code;
  // Several codes may share an operation. 0xE9 and 0xEB are both SBC immediate, for instance, and
  // so disassemble to the same text.
  Op op;
  // Also fixes how many bytes the instruction takes, through instructionLength, so even a NOP
  // needs the right mode: 0x1A is one byte long, 0x80 two and 0x0C three. A wrong mode would throw
  // off the decoding of everything after it.
  Mode mode;
  // The base cost, before anything that depends on the run. Branches are listed with the 2 cycles
  // of the untaken case; a taken branch costs 3, or 4 when it lands in another page, and no field
  // here expresses that.
  uint8_t cycles;
  // Set for indexed reads, which save a cycle while the address stays in its page. Stores and
  // read-modify-write instructions always spend that cycle, so it is part of their base count and
  // the flag stays false: LDA abs,X is 4 with the flag, STA abs,X a flat 5. Setting it on a store
  // as well would charge the cycle twice.
  bool pagePenalty;
};

// MOS Technology's instruction tables, NMOS timing.
constexpr Entry kDocumented[] = {
    {0x69, Op::ADC, M::Immediate, 2, false}, {0x65, Op::ADC, M::ZeroPage, 3, false},
    {0x75, Op::ADC, M::ZeroPageX, 4, false}, {0x6D, Op::ADC, M::Absolute, 4, false},
    {0x7D, Op::ADC, M::AbsoluteX, 4, true}, {0x79, Op::ADC, M::AbsoluteY, 4, true},
    {0x61, Op::ADC, M::IndexedIndirect, 6, false}, {0x71, Op::ADC, M::IndirectIndexed, 5, true},
    {0x29, Op::AND, M::Immediate, 2, false}, {0x25, Op::AND, M::ZeroPage, 3, false},
    {0x35, Op::AND, M::ZeroPageX, 4, false}, {0x2D, Op::AND, M::Absolute, 4, false},
    {0x3D, Op::AND, M::AbsoluteX, 4, true}, {0x39, Op::AND, M::AbsoluteY, 4, true},
    {0x21, Op::AND, M::IndexedIndirect, 6, false}, {0x31, Op::AND, M::IndirectIndexed, 5, true},
    {0x0A, Op::ASL, M::Accumulator, 2, false}, {0x06, Op::ASL, M::ZeroPage, 5, false},
    {0x16, Op::ASL, M::ZeroPageX, 6, false}, {0x0E, Op::ASL, M::Absolute, 6, false},
    {0x1E, Op::ASL, M::AbsoluteX, 7, false},
    {0x90, Op::BCC, M::Relative, 2, false}, {0xB0, Op::BCS, M::Relative, 2, false},
    {0xF0, Op::BEQ, M::Relative, 2, false}, {0x30, Op::BMI, M::Relative, 2, false},
    {0xD0, Op::BNE, M::Relative, 2, false}, {0x10, Op::BPL, M::Relative, 2, false},
    {0x50, Op::BVC, M::Relative, 2, false}, {0x70, Op::BVS, M::Relative, 2, false},
    {0x24, Op::BIT, M::ZeroPage, 3, false}, {0x2C, Op::BIT, M::Absolute, 4, false},
    {0x00, Op::BRK, M::Implied, 7, false},
    {0x18, Op::CLC, M::Implied, 2, false}, {0xD8, Op::CLD, M::Implied, 2, false},
    {0x58, Op::CLI, M::Implied, 2, false}, {0xB8, Op::CLV, M::Implied, 2, false},
    {0xC9, Op::CMP, M::Immediate, 2, false}, {0xC5, Op::CMP, M::ZeroPage, 3, false},
    {0xD5, Op::CMP, M::ZeroPageX, 4, false}, {0xCD, Op::CMP, M::Absolute, 4, false},
    {0xDD, Op::CMP, M::AbsoluteX, 4, true}, {0xD9, Op::CMP, M::AbsoluteY, 4, true},
    {0xC1, Op::CMP, M::IndexedIndirect, 6, false}, {0xD1, Op::CMP, M::IndirectIndexed, 5, true},
    {0xE0, Op::CPX, M::Immediate, 2, false}, {0xE4, Op::CPX, M::ZeroPage, 3, false},
    {0xEC, Op::CPX, M::Absolute, 4, false},
    {0xC0, Op::CPY, M::Immediate, 2, false}, {0xC4, Op::CPY, M::ZeroPage, 3, false},
    {0xCC, Op::CPY, M::Absolute, 4, false},
    {0xC6, Op::DEC, M::ZeroPage, 5, false}, {0xD6, Op::DEC, M::ZeroPageX, 6, false},
    {0xCE, Op::DEC, M::Absolute, 6, false}, {0xDE, Op::DEC, M::AbsoluteX, 7, false},
    {0xCA, Op::DEX, M::Implied, 2, false}, {0x88, Op::DEY, M::Implied, 2, false},
    {0x49, Op::EOR, M::Immediate, 2, false}, {0x45, Op::EOR, M::ZeroPage, 3, false},
    {0x55, Op::EOR, M::ZeroPageX, 4, false}, {0x4D, Op::EOR, M::Absolute, 4, false},
    {0x5D, Op::EOR, M::AbsoluteX, 4, true}, {0x59, Op::EOR, M::AbsoluteY, 4, true},
    {0x41, Op::EOR, M::IndexedIndirect, 6, false}, {0x51, Op::EOR, M::IndirectIndexed, 5, true},
    {0xE6, Op::INC, M::ZeroPage, 5, false}, {0xF6, Op::INC, M::ZeroPageX, 6, false},
    {0xEE, Op::INC, M::Absolute, 6, false}, {0xFE, Op::INC, M::AbsoluteX, 7, false},
    {0xE8, Op::INX, M::Implied, 2, false}, {0xC8, Op::INY, M::Implied, 2, false},
    {0x4C, Op::JMP, M::Absolute, 3, false}, {0x6C, Op::JMP, M::Indirect, 5, false},
    {0x20, Op::JSR, M::Absolute, 6, false},
    {0xA9, Op::LDA, M::Immediate, 2, false}, {0xA5, Op::LDA, M::ZeroPage, 3, false},
    {0xB5, Op::LDA, M::ZeroPageX, 4, false}, {0xAD, Op::LDA, M::Absolute, 4, false},
    {0xBD, Op::LDA, M::AbsoluteX, 4, true}, {0xB9, Op::LDA, M::AbsoluteY, 4, true},
    {0xA1, Op::LDA, M::IndexedIndirect, 6, false}, {0xB1, Op::LDA, M::IndirectIndexed, 5, true},
    {0xA2, Op::LDX, M::Immediate, 2, false}, {0xA6, Op::LDX, M::ZeroPage, 3, false},
    {0xB6, Op::LDX, M::ZeroPageY, 4, false}, {0xAE, Op::LDX, M::Absolute, 4, false},
    {0xBE, Op::LDX, M::AbsoluteY, 4, true},
    {0xA0, Op::LDY, M::Immediate, 2, false}, {0xA4, Op::LDY, M::ZeroPage, 3, false},
    {0xB4, Op::LDY, M::ZeroPageX, 4, false}, {0xAC, Op::LDY, M::Absolute, 4, false},
    {0xBC, Op::LDY, M::AbsoluteX, 4, true},
    {0x4A, Op::LSR, M::Accumulator, 2, false}, {0x46, Op::LSR, M::ZeroPage, 5, false},
    {0x56, Op::LSR, M::ZeroPageX, 6, false}, {0x4E, Op::LSR, M::Absolute, 6, false},
    {0x5E, Op::LSR, M::AbsoluteX, 7, false},
    {0xEA, Op::NOP, M::Implied, 2, false},
    {0x09, Op::ORA, M::Immediate, 2, false}, {0x05, Op::ORA, M::ZeroPage, 3, false},
    {0x15, Op::ORA, M::ZeroPageX, 4, false}, {0x0D, Op::ORA, M::Absolute, 4, false},
    {0x1D, Op::ORA, M::AbsoluteX, 4, true}, {0x19, Op::ORA, M::AbsoluteY, 4, true},
    {0x01, Op::ORA, M::IndexedIndirect, 6, false}, {0x11, Op::ORA, M::IndirectIndexed, 5, true},
    {0x48, Op::PHA, M::Implied, 3, false}, {0x08, Op::PHP, M::Implied, 3, false},
    {0x68, Op::PLA, M::Implied, 4, false}, {0x28, Op::PLP, M::Implied, 4, false},
    {0x2A, Op::ROL, M::Accumulator, 2, false}, {0x26, Op::ROL, M::ZeroPage, 5, false},
    {0x36, Op::ROL, M::ZeroPageX, 6, false}, {0x2E, Op::ROL, M::Absolute, 6, false},
    {0x3E, Op::ROL, M::AbsoluteX, 7, false},
    {0x6A, Op::ROR, M::Accumulator, 2, false}, {0x66, Op::ROR, M::ZeroPage, 5, false},
    {0x76, Op::ROR, M::ZeroPageX, 6, false}, {0x6E, Op::ROR, M::Absolute, 6, false},
    {0x7E, Op::ROR, M::AbsoluteX, 7, false},
    {0x40, Op::RTI, M::Implied, 6, false}, {0x60, Op::RTS, M::Implied, 6, false},
    {0xE9, Op::SBC, M::Immediate, 2, false}, {0xE5, Op::SBC, M::ZeroPage, 3, false},
    {0xF5, Op::SBC, M::ZeroPageX, 4, false}, {0xED, Op::SBC, M::Absolute, 4, false},
    {0xFD, Op::SBC, M::AbsoluteX, 4, true}, {0xF9, Op::SBC, M::AbsoluteY, 4, true},
    {0xE1, Op::SBC, M::IndexedIndirect, 6, false}, {0xF1, Op::SBC, M::IndirectIndexed, 5, true},
    {0x38, Op::SEC, M::Implied, 2, false}, {0xF8, Op::SED, M::Implied, 2, false},
    {0x78, Op::SEI, M::Implied, 2, false},
    {0x85, Op::STA, M::ZeroPage, 3, false}, {0x95, Op::STA, M::ZeroPageX, 4, false},
    {0x8D, Op::STA, M::Absolute, 4, false}, {0x9D, Op::STA, M::AbsoluteX, 5, false},
    {0x99, Op::STA, M::AbsoluteY, 5, false}, {0x81, Op::STA, M::IndexedIndirect, 6, false},
    {0x91, Op::STA, M::IndirectIndexed, 6, false},
    {0x86, Op::STX, M::ZeroPage, 3, false}, {0x96, Op::STX, M::ZeroPageY, 4, false},
    {0x8E, Op::STX, M::Absolute, 4, false},
    {0x84, Op::STY, M::ZeroPage, 3, false}, {0x94, Op::STY, M::ZeroPageX, 4, false},
    {0x8C, Op::STY, M::Absolute, 4, false},
    {0xAA, Op::TAX, M::Implied, 2, false}, {0xA8, Op::TAY, M::Implied, 2, false},
    {0xBA, Op::TSX, M::Implied, 2, false}, {0x8A, Op::TXA, M::Implied, 2, false},
    {0x9A, Op::TXS, M::Implied, 2, false}, {0x98, Op::TYA, M::Implied, 2, false},
};

// The read-modify-write pairs, SAX and LAX share their columns' timing;
// the unstable ones (XAA, LAS, SHA, SHX, SHY, TAS, LAX #) and the opcodes
// that halt the chip stay undefined.
constexpr Entry kUndocumented[] = {
    {0x07, Op::SLO, M::ZeroPage, 5, false}, {0x17, Op::SLO, M::ZeroPageX, 6, false},
    {0x0F, Op::SLO, M::Absolute, 6, false}, {0x1F, Op::SLO, M::AbsoluteX, 7, false},
    {0x1B, Op::SLO, M::AbsoluteY, 7, false}, {0x03, Op::SLO, M::IndexedIndirect, 8, false},
    {0x13, Op::SLO, M::IndirectIndexed, 8, false},
    {0x27, Op::RLA, M::ZeroPage, 5, false}, {0x37, Op::RLA, M::ZeroPageX, 6, false},
    {0x2F, Op::RLA, M::Absolute, 6, false}, {0x3F, Op::RLA, M::AbsoluteX, 7, false},
    {0x3B, Op::RLA, M::AbsoluteY, 7, false}, {0x23, Op::RLA, M::IndexedIndirect, 8, false},
    {0x33, Op::RLA, M::IndirectIndexed, 8, false},
    {0x47, Op::SRE, M::ZeroPage, 5, false}, {0x57, Op::SRE, M::ZeroPageX, 6, false},
    {0x4F, Op::SRE, M::Absolute, 6, false}, {0x5F, Op::SRE, M::AbsoluteX, 7, false},
    {0x5B, Op::SRE, M::AbsoluteY, 7, false}, {0x43, Op::SRE, M::IndexedIndirect, 8, false},
    {0x53, Op::SRE, M::IndirectIndexed, 8, false},
    {0x67, Op::RRA, M::ZeroPage, 5, false}, {0x77, Op::RRA, M::ZeroPageX, 6, false},
    {0x6F, Op::RRA, M::Absolute, 6, false}, {0x7F, Op::RRA, M::AbsoluteX, 7, false},
    {0x7B, Op::RRA, M::AbsoluteY, 7, false}, {0x63, Op::RRA, M::IndexedIndirect, 8, false},
    {0x73, Op::RRA, M::IndirectIndexed, 8, false},
    {0xC7, Op::DCP, M::ZeroPage, 5, false}, {0xD7, Op::DCP, M::ZeroPageX, 6, false},
    {0xCF, Op::DCP, M::Absolute, 6, false}, {0xDF, Op::DCP, M::AbsoluteX, 7, false},
    {0xDB, Op::DCP, M::AbsoluteY, 7, false}, {0xC3, Op::DCP, M::IndexedIndirect, 8, false},
    {0xD3, Op::DCP, M::IndirectIndexed, 8, false},
    {0xE7, Op::ISC, M::ZeroPage, 5, false}, {0xF7, Op::ISC, M::ZeroPageX, 6, false},
    {0xEF, Op::ISC, M::Absolute, 6, false}, {0xFF, Op::ISC, M::AbsoluteX, 7, false},
    {0xFB, Op::ISC, M::AbsoluteY, 7, false}, {0xE3, Op::ISC, M::IndexedIndirect, 8, false},
    {0xF3, Op::ISC, M::IndirectIndexed, 8, false},
    {0x87, Op::SAX, M::ZeroPage, 3, false}, {0x97, Op::SAX, M::ZeroPageY, 4, false},
    {0x8F, Op::SAX, M::Absolute, 4, false}, {0x83, Op::SAX, M::IndexedIndirect, 6, false},
    {0xA7, Op::LAX, M::ZeroPage, 3, false}, {0xB7, Op::LAX, M::ZeroPageY, 4, false},
    {0xAF, Op::LAX, M::Absolute, 4, false}, {0xBF, Op::LAX, M::AbsoluteY, 4, true},
    {0xA3, Op::LAX, M::IndexedIndirect, 6, false}, {0xB3, Op::LAX, M::IndirectIndexed, 5, true},
    {0x0B, Op::ANC, M::Immediate, 2, false}, {0x2B, Op::ANC, M::Immediate, 2, false},
    {0x4B, Op::ALR, M::Immediate, 2, false}, {0x6B, Op::ARR, M::Immediate, 2, false},
    {0xCB, Op::SBX, M::Immediate, 2, false}, {0xEB, Op::SBC, M::Immediate, 2, false},
    {0x1A, Op::NOP, M::Implied, 2, false}, {0x3A, Op::NOP, M::Implied, 2, false},
    {0x5A, Op::NOP, M::Implied, 2, false}, {0x7A, Op::NOP, M::Implied, 2, false},
    {0xDA, Op::NOP, M::Implied, 2, false}, {0xFA, Op::NOP, M::Implied, 2, false},
    {0x80, Op::NOP, M::Immediate, 2, false}, {0x82, Op::NOP, M::Immediate, 2, false},
    {0x89, Op::NOP, M::Immediate, 2, false}, {0xC2, Op::NOP, M::Immediate, 2, false},
    {0xE2, Op::NOP, M::Immediate, 2, false},
    {0x04, Op::NOP, M::ZeroPage, 3, false}, {0x44, Op::NOP, M::ZeroPage, 3, false},
    {0x64, Op::NOP, M::ZeroPage, 3, false},
    {0x14, Op::NOP, M::ZeroPageX, 4, false}, {0x34, Op::NOP, M::ZeroPageX, 4, false},
    {0x54, Op::NOP, M::ZeroPageX, 4, false}, {0x74, Op::NOP, M::ZeroPageX, 4, false},
    {0xD4, Op::NOP, M::ZeroPageX, 4, false}, {0xF4, Op::NOP, M::ZeroPageX, 4, false},
    {0x0C, Op::NOP, M::Absolute, 4, false},
    {0x1C, Op::NOP, M::AbsoluteX, 4, true}, {0x3C, Op::NOP, M::AbsoluteX, 4, true},
    {0x5C, Op::NOP, M::AbsoluteX, 4, true}, {0x7C, Op::NOP, M::AbsoluteX, 4, true},
    {0xDC, Op::NOP, M::AbsoluteX, 4, true}, {0xFC, Op::NOP, M::AbsoluteX, 4, true},
};

// Starts from a table of undefined entries and lets each list fill in its own opcodes, so that the
// gaps need no rows of their own. To add an opcode, one row in the right list is enough, provided
// its operation already exists in Op.
std::array<OpInfo, 256> buildTable() {
  // The empty braces apply the member defaults of OpInfo to all 256 entries: Undefined, Implied, 0
  // cycles. A plain zero fill would not do, because the value 0 of Op is ADC and the gaps would
  // decode as additions. 0x02, which has no row, keeps these defaults and is disassembled as a
  // data byte.
  std::array<OpInfo, 256> table{};
  // The last value, false, is the documented flag. It tells 0x1A, the undocumented NOP, from 0xEA,
  // whose entry is otherwise identical. The values follow the member order of OpInfo, so a change
  // of that order has to be repeated here and in the next loop.
  for (const Entry& e : kUndocumented) table[e.code] = {e.op, e.mode, e.cycles, e.pagePenalty, false};
  // Runs second so that a documented row would win if an opcode ever stood in both lists.
  for (const Entry& e : kDocumented) table[e.code] = {e.op, e.mode, e.cycles, e.pagePenalty, true};
  return table;
}

// Built by an ordinary function call during static initialisation; the constexpr lists it reads
// are ready before that. Code that itself runs during static initialisation in another source file
// has no guaranteed order relative to this line and should not rely on the table being filled.
const std::array<OpInfo, 256> kTable = buildTable();

// Indexed by the numeric value of Op, so the order must match the enumeration exactly: ADC is 0,
// TYA is 55, SLO is 56 and the closing question marks stand for Undefined at 68. A new operation
// needs its name at the same position as its enumerator.
constexpr const char* kNames[] = {
    "ADC", "AND", "ASL", "BCC", "BCS", "BEQ", "BIT", "BMI", "BNE", "BPL", "BRK", "BVC", "BVS", "CLC",
    "CLD", "CLI", "CLV", "CMP", "CPX", "CPY", "DEC", "DEX", "DEY", "EOR", "INC", "INX", "INY", "JMP",
    "JSR", "LDA", "LDX", "LDY", "LSR", "NOP", "ORA", "PHA", "PHP", "PLA", "PLP", "ROL", "ROR", "RTI",
    "RTS", "SBC", "SEC", "SED", "SEI", "STA", "STX", "STY", "TAX", "TAY", "TSX", "TXA", "TXS", "TYA",
    "SLO", "RLA", "SRE", "RRA", "SAX", "LAX", "DCP", "ISC", "ANC", "ALR", "ARR", "SBX", "???",
};
// Works only while Undefined is the last enumerator: its value 68 plus 1 must equal the 69 names.
// This catches a missing or surplus name but not two names in the wrong order, which would show up
// only as wrong mnemonics.
static_assert(sizeof kNames / sizeof kNames[0] == size_t(Op::Undefined) + 1, "one name per operation");

}  // namespace

// Hands out a reference, so a lookup for each instruction copies nothing. The array covers every
// value of a uint8_t, which is why callers can index it with a raw opcode byte and skip a range
// check.
const std::array<OpInfo, 256>& opcodeTable() { return kTable; }

// Does no range check, so the argument has to be one of the enumerators. The result points to a
// string literal: it stays valid for the whole run and is not the caller's to free. The
// disassembler handles Undefined before it asks for a name.
const char* mnemonic(Op op) { return kNames[size_t(op)]; }

}  // namespace zede::sim::m6502
