/*
 * Expands a few compact lists into one table of four pages with 256 opcodes each, once at program
 * start, and answers lookups from it. Irregular instructions are listed row by row; the regular
 * groups are computed from a base code and a column. Slots that no list fills keep the default
 * Opcode, whose op is Undefined, so every code byte has an entry. To decode, pageOfPrebyte picks
 * the page from the first byte, opcodeAt gives the entry, and operandBytes tells how many bytes
 * follow the opcode.
 */
#include "hc11_opcodes.h"

#include <array>
#include <cstdio>
#include <utility>

namespace zede::sim::hc11 {
namespace {

using Page = std::array<Opcode, 256>;
using Table = std::array<Page, kPages>;

// The fields stand in the order of put's parameters. The target is 0 in every row of kSingles,
// because these operations name their registers themselves.
struct Row {
  unsigned page;
  uint8_t code;
  const char* mnemonic;
  Op op;
  Mode mode;
  uint8_t cycles;
  uint8_t target;
};

// The opcodes with no neighbours of the same kind, page by page.
constexpr Row kSingles[] = {
    {0, 0x01, "NOP", Op::Nop, Mode::Inherent, 2, 0},
    {0, 0x02, "IDIV", Op::Idiv, Mode::Inherent, 41, 0},
    {0, 0x03, "FDIV", Op::Fdiv, Mode::Inherent, 41, 0},
    {0, 0x04, "LSRD", Op::Lsrd, Mode::Inherent, 3, 0},
    {0, 0x05, "ASLD", Op::Asld, Mode::Inherent, 3, 0},
    {0, 0x06, "TAP", Op::Tap, Mode::Inherent, 2, 0},
    {0, 0x07, "TPA", Op::Tpa, Mode::Inherent, 2, 0},
    {0, 0x08, "INX", Op::Inx, Mode::Inherent, 3, 0},
    {0, 0x09, "DEX", Op::Dex, Mode::Inherent, 3, 0},
    {0, 0x0A, "CLV", Op::Clv, Mode::Inherent, 2, 0},
    {0, 0x0B, "SEV", Op::Sev, Mode::Inherent, 2, 0},
    {0, 0x0C, "CLC", Op::Clc, Mode::Inherent, 2, 0},
    {0, 0x0D, "SEC", Op::Sec, Mode::Inherent, 2, 0},
    {0, 0x0E, "CLI", Op::Cli, Mode::Inherent, 2, 0},
    {0, 0x0F, "SEI", Op::Sei, Mode::Inherent, 2, 0},
    {0, 0x10, "SBA", Op::Sba, Mode::Inherent, 2, 0},
    {0, 0x11, "CBA", Op::Cba, Mode::Inherent, 2, 0},
    {0, 0x12, "BRSET", Op::Brset, Mode::BranchBitsDirect, 6, 0},
    {0, 0x13, "BRCLR", Op::Brclr, Mode::BranchBitsDirect, 6, 0},
    {0, 0x14, "BSET", Op::Bset, Mode::BitsDirect, 6, 0},
    {0, 0x15, "BCLR", Op::Bclr, Mode::BitsDirect, 6, 0},
    {0, 0x16, "TAB", Op::Tab, Mode::Inherent, 2, 0},
    {0, 0x17, "TBA", Op::Tba, Mode::Inherent, 2, 0},
    {0, 0x19, "DAA", Op::Daa, Mode::Inherent, 2, 0},
    {0, 0x1B, "ABA", Op::Aba, Mode::Inherent, 2, 0},
    {0, 0x1C, "BSET", Op::Bset, Mode::BitsX, 7, 0},
    {0, 0x1D, "BCLR", Op::Bclr, Mode::BitsX, 7, 0},
    {0, 0x1E, "BRSET", Op::Brset, Mode::BranchBitsX, 7, 0},
    {0, 0x1F, "BRCLR", Op::Brclr, Mode::BranchBitsX, 7, 0},
    {0, 0x30, "TSX", Op::Tsx, Mode::Inherent, 3, 0},
    {0, 0x31, "INS", Op::Ins, Mode::Inherent, 3, 0},
    {0, 0x32, "PULA", Op::Pula, Mode::Inherent, 4, 0},
    {0, 0x33, "PULB", Op::Pulb, Mode::Inherent, 4, 0},
    {0, 0x34, "DES", Op::Des, Mode::Inherent, 3, 0},
    {0, 0x35, "TXS", Op::Txs, Mode::Inherent, 3, 0},
    {0, 0x36, "PSHA", Op::Psha, Mode::Inherent, 3, 0},
    {0, 0x37, "PSHB", Op::Pshb, Mode::Inherent, 3, 0},
    {0, 0x38, "PULX", Op::Pulx, Mode::Inherent, 5, 0},
    {0, 0x39, "RTS", Op::Rts, Mode::Inherent, 5, 0},
    {0, 0x3A, "ABX", Op::Abx, Mode::Inherent, 3, 0},
    {0, 0x3B, "RTI", Op::Rti, Mode::Inherent, 12, 0},
    {0, 0x3C, "PSHX", Op::Pshx, Mode::Inherent, 4, 0},
    {0, 0x3D, "MUL", Op::Mul, Mode::Inherent, 10, 0},
    {0, 0x3E, "WAI", Op::Wai, Mode::Inherent, 14, 0},
    {0, 0x3F, "SWI", Op::Swi, Mode::Inherent, 14, 0},
    {0, 0x6E, "JMP", Op::Jmp, Mode::IndexedX, 3, 0},
    {0, 0x7E, "JMP", Op::Jmp, Mode::Extended, 3, 0},
    {0, 0x8D, "BSR", Op::Bsr, Mode::Relative, 6, 0},
    {0, 0x8F, "XGDX", Op::Xgdx, Mode::Inherent, 3, 0},
    {0, 0xCF, "STOP", Op::Stop, Mode::Inherent, 2, 0},
    {1, 0x08, "INY", Op::Iny, Mode::Inherent, 4, 0},
    {1, 0x09, "DEY", Op::Dey, Mode::Inherent, 4, 0},
    {1, 0x1C, "BSET", Op::Bset, Mode::BitsY, 8, 0},
    {1, 0x1D, "BCLR", Op::Bclr, Mode::BitsY, 8, 0},
    {1, 0x1E, "BRSET", Op::Brset, Mode::BranchBitsY, 8, 0},
    {1, 0x1F, "BRCLR", Op::Brclr, Mode::BranchBitsY, 8, 0},
    {1, 0x30, "TSY", Op::Tsy, Mode::Inherent, 4, 0},
    {1, 0x35, "TYS", Op::Tys, Mode::Inherent, 4, 0},
    {1, 0x38, "PULY", Op::Puly, Mode::Inherent, 6, 0},
    {1, 0x3A, "ABY", Op::Aby, Mode::Inherent, 4, 0},
    {1, 0x3C, "PSHY", Op::Pshy, Mode::Inherent, 5, 0},
    {1, 0x6E, "JMP", Op::Jmp, Mode::IndexedY, 4, 0},
    {1, 0x8F, "XGDY", Op::Xgdy, Mode::Inherent, 4, 0},
};

// The instructions that exist in the immediate, direct, indexed X,
// extended and indexed Y modes, each with the page and opcode of every
// mode it has (code 0 in a page that has no such opcode: mode absent) and
// the cycles of each.
struct MemoryFamily {
  const char* mnemonic;
  Op op;
  uint8_t target;
  // Read only to choose the mode of the immediate form, so it has no effect on the stores and JSR,
  // which have none.
  bool wide;  // 16-bit immediate
  struct At {
    unsigned page;
    uint8_t code;
    // Zero cycles is what marks a mode as absent: build tests this field and not the code.
    uint8_t cycles;
  } immediate, direct, indexedX, extended, indexedY;
};

// Without the skip in build, an absent mode would land on page 0, code 0x00, and make that slot a
// valid instruction.
constexpr MemoryFamily::At kNone = {0, 0, 0};

// The page cannot be derived from the mode. CPY, LDY and STY sit on page 1 except for indexed X,
// which is on page 2, while CPX, LDX and STX sit on page 0 except for indexed Y, which is on page
// 3.
constexpr MemoryFamily kFamilies[] = {
    {"SUBD", Op::Subd, 0, true, {0, 0x83, 4}, {0, 0x93, 5}, {0, 0xA3, 6}, {0, 0xB3, 6}, {1, 0xA3, 7}},
    {"ADDD", Op::Addd, 0, true, {0, 0xC3, 4}, {0, 0xD3, 5}, {0, 0xE3, 6}, {0, 0xF3, 6}, {1, 0xE3, 7}},
    {"CPD", Op::Cpd, 0, true, {2, 0x83, 5}, {2, 0x93, 6}, {2, 0xA3, 7}, {2, 0xB3, 7}, {3, 0xA3, 7}},
    {"CPX", Op::Cpx, 0, true, {0, 0x8C, 4}, {0, 0x9C, 5}, {0, 0xAC, 6}, {0, 0xBC, 6}, {3, 0xAC, 7}},
    {"CPY", Op::Cpy, 0, true, {1, 0x8C, 5}, {1, 0x9C, 6}, {2, 0xAC, 7}, {1, 0xBC, 7}, {1, 0xAC, 7}},
    {"LDD", Op::Ldd, 0, true, {0, 0xCC, 3}, {0, 0xDC, 4}, {0, 0xEC, 5}, {0, 0xFC, 5}, {1, 0xEC, 6}},
    {"LDX", Op::Ldx, 0, true, {0, 0xCE, 3}, {0, 0xDE, 4}, {0, 0xEE, 5}, {0, 0xFE, 5}, {3, 0xEE, 6}},
    {"LDY", Op::Ldy, 0, true, {1, 0xCE, 4}, {1, 0xDE, 5}, {2, 0xEE, 6}, {1, 0xFE, 6}, {1, 0xEE, 6}},
    {"LDS", Op::Lds, 0, true, {0, 0x8E, 3}, {0, 0x9E, 4}, {0, 0xAE, 5}, {0, 0xBE, 5}, {1, 0xAE, 6}},
    {"STD", Op::Std, 0, true, kNone, {0, 0xDD, 4}, {0, 0xED, 5}, {0, 0xFD, 5}, {1, 0xED, 6}},
    {"STX", Op::Stx, 0, true, kNone, {0, 0xDF, 4}, {0, 0xEF, 5}, {0, 0xFF, 5}, {3, 0xEF, 6}},
    {"STY", Op::Sty, 0, true, kNone, {1, 0xDF, 5}, {2, 0xEF, 6}, {1, 0xFF, 6}, {1, 0xEF, 6}},
    {"STS", Op::Sts, 0, true, kNone, {0, 0x9F, 4}, {0, 0xAF, 5}, {0, 0xBF, 5}, {1, 0xAF, 6}},
    {"JSR", Op::Jsr, 0, true, kNone, {0, 0x9D, 5}, {0, 0xAD, 6}, {0, 0xBD, 6}, {1, 0xAD, 7}},
};

// The 8-bit accumulator instructions: the column (low nibble) in the
// A half (0x80-0xBF) and the B half (0xC0-0xFF) of page 0.
struct AccumulatorColumn {
  // Three letters; build appends A or B.
  const char* stem;
  Op op;
  uint8_t column;
  // False for STA alone, since a store has no immediate form. Codes 0x87 and 0xC7 therefore stay
  // Undefined.
  bool immediate;
};
// Columns 0x3 and 0xC to 0xF are left out because the 16-bit families and single opcodes such as
// BSR (0x8D) use them.
constexpr AccumulatorColumn kAccumulatorColumns[] = {
    {"SUB", Op::Sub, 0x0, true}, {"CMP", Op::Cmp, 0x1, true}, {"SBC", Op::Sbc, 0x2, true},
    {"AND", Op::And, 0x4, true}, {"BIT", Op::Bit, 0x5, true}, {"LDA", Op::Lda, 0x6, true},
    {"STA", Op::Sta, 0x7, false}, {"EOR", Op::Eor, 0x8, true}, {"ADC", Op::Adc, 0x9, true},
    {"ORA", Op::Ora, 0xA, true}, {"ADD", Op::Add, 0xB, true},
};

// Read-modify-write instructions: the column in rows 0x40 (A), 0x50 (B),
// 0x60 (indexed) and 0x70 (extended).
struct ModifyColumn {
  // The name for the memory forms; the accumulator forms have complete literals of their own, so
  // no text has to be built for them.
  const char* mnemonic;
  const char* onA;
  const char* onB;
  Op op;
  uint8_t column;
};
constexpr ModifyColumn kModifyColumns[] = {
    {"NEG", "NEGA", "NEGB", Op::Neg, 0x0}, {"COM", "COMA", "COMB", Op::Com, 0x3},
    {"LSR", "LSRA", "LSRB", Op::Lsr, 0x4}, {"ROR", "RORA", "RORB", Op::Ror, 0x6},
    {"ASR", "ASRA", "ASRB", Op::Asr, 0x7}, {"ASL", "ASLA", "ASLB", Op::Asl, 0x8},
    {"ROL", "ROLA", "ROLB", Op::Rol, 0x9}, {"DEC", "DECA", "DECB", Op::Dec, 0xA},
    {"INC", "INCA", "INCB", Op::Inc, 0xC}, {"TST", "TSTA", "TSTB", Op::Tst, 0xD},
    {"CLR", "CLRA", "CLRB", Op::Clr, 0xF},
};

// The index is the low nibble of the opcode and also the condition stored in the entry, so the
// order is fixed. Each even entry is followed by its opposite: BNE at 6, BEQ at 7.
constexpr const char* kBranches[16] = {"BRA", "BRN", "BHI", "BLS", "BCC", "BCS", "BNE", "BEQ",
                                       "BVC", "BVS", "BPL", "BMI", "BGE", "BLT", "BGT", "BLE"};

// Overwrites the slot without looking at it, so a page and code pair must occur in one list only;
// otherwise the last list to be expanded wins.
void put(Table& table, unsigned page, uint8_t code, const char* mnemonic, Op op, Mode mode,
         uint8_t cycles, uint8_t target) {
  table[page][code] = Opcode{mnemonic, op, mode, cycles, target};
}

// The mnemonics of the accumulator instructions, "LDAA" and "LDAB": kept
// in the table, which lives as long as the program.
struct AccumulatorNames {
  // Indexed by accumulator (0 for A, 1 for B), then by the position in kAccumulatorColumns. Five
  // characters hold four letters and the terminating zero.
  char text[2][sizeof kAccumulatorColumns / sizeof kAccumulatorColumns[0]][5];
};

// The entries keep bare pointers into names, so names must outlive the returned table and stay at
// the same address.
Table build(AccumulatorNames& names) {
  Table table{};
  for (const Row& row : kSingles) put(table, row.page, row.code, row.mnemonic, row.op, row.mode, row.cycles, row.target);

  for (const MemoryFamily& f : kFamilies) {
    // Pairs each member with its addressing mode, so one loop can serve all five and pass over the
    // absent ones.
    const std::pair<const MemoryFamily::At*, Mode> modes[] = {
        {&f.immediate, f.wide ? Mode::Immediate16 : Mode::Immediate8},
        {&f.direct, Mode::Direct},
        {&f.indexedX, Mode::IndexedX},
        {&f.extended, Mode::Extended},
        {&f.indexedY, Mode::IndexedY}};
    for (const auto& [at, mode] : modes)
      if (at->cycles) put(table, at->page, at->code, f.mnemonic, f.op, mode, at->cycles, f.target);
  }

  for (size_t i = 0; i < sizeof kAccumulatorColumns / sizeof kAccumulatorColumns[0]; ++i) {
    const AccumulatorColumn& c = kAccumulatorColumns[i];
    for (unsigned acc = 0; acc < 2; ++acc) {
      char* name = names.text[acc][i];
      snprintf(name, 5, "%s%c", c.stem, acc ? 'B' : 'A');
      // Each half has four rows 0x10 apart: immediate, direct, indexed X and extended. LDA is
      // column 6, so LDAA gets 0x86, 0x96, 0xA6 and 0xB6, and LDAB gets 0xC6, 0xD6, 0xE6 and 0xF6.
      const uint8_t base = acc ? 0xC0 : 0x80;
      const uint8_t target = acc ? kAccB : kAccA;
      if (c.immediate) put(table, 0, base | c.column, name, c.op, Mode::Immediate8, 2, target);
      put(table, 0, (base + 0x10) | c.column, name, c.op, Mode::Direct, 3, target);
      put(table, 0, (base + 0x20) | c.column, name, c.op, Mode::IndexedX, 4, target);
      put(table, 0, (base + 0x30) | c.column, name, c.op, Mode::Extended, 4, target);
      // Indexed Y reuses the indexed X code on page 1 and takes one cycle more: LDAA is 0xA6 with
      // 4 cycles on page 0, and 0x18 0xA6 with 5 here.
      put(table, 1, (base + 0x20) | c.column, name, c.op, Mode::IndexedY, 5, target);
    }
  }

  for (const ModifyColumn& c : kModifyColumns) {
    // The accumulator forms have no operand byte, so the target alone says which register is
    // modified. INC is column 0xC, giving INCA at 0x4C and INCB at 0x5C.
    put(table, 0, 0x40 | c.column, c.onA, c.op, Mode::Inherent, 2, kAccA);
    put(table, 0, 0x50 | c.column, c.onB, c.op, Mode::Inherent, 2, kAccB);
    put(table, 0, 0x60 | c.column, c.mnemonic, c.op, Mode::IndexedX, 6, kMemory);
    put(table, 0, 0x70 | c.column, c.mnemonic, c.op, Mode::Extended, 6, kMemory);
    put(table, 1, 0x60 | c.column, c.mnemonic, c.op, Mode::IndexedY, 7, kMemory);
  }

  // For branches the target field carries the condition: BNE is condition 6 at code 0x26.
  // Conditions 1 and 2 have the same values as kAccA and kAccB, so the field must be read
  // according to the op.
  for (uint8_t condition = 0; condition < 16; ++condition)
    put(table, 0, 0x20 | condition, kBranches[condition], Op::Branch, Mode::Relative, 3, condition);
  return table;
}

// The order of the members matters. They are initialised as declared, and build fills names while
// table is being initialised; with names second, its own initialiser would then wipe the text that
// the table points to.
struct Opcodes {
  AccumulatorNames names{};
  Table table = build(names);
};

// Filled at run time during static initialisation, so the lookup must not be called from static
// initialisers in other source files, which may run earlier. A copy of this object would still
// point to the names in this one.
const Opcodes kOpcodes;

}  // namespace

// The page must be below kPages, as the index is not checked; a code byte always fits. The
// reference stays valid for the life of the program. An undefined opcode has a null mnemonic, so
// test op before printing it.
const Opcode& opcodeAt(unsigned page, uint8_t code) { return kOpcodes.table[page][code]; }

// The search starts at 1 because entry 0 of kPrebytes is only a filler. 0x1A gives 2, and 0x01
// gives 0. The three prebytes are Undefined on page 0, so no byte is both a prebyte and an
// instruction.
unsigned pageOfPrebyte(uint8_t byte) {
  for (unsigned page = 1; page < kPages; ++page)
    if (kPrebytes[page] == byte) return page;
  return 0;
}

// Neither the opcode nor a prebyte is counted: BRSET in indexed Y mode has 3 operand bytes and is
// 5 bytes long in all.
unsigned operandBytes(Mode mode) {
  switch (mode) {
    case Mode::Inherent: return 0;
    case Mode::Immediate8:
    case Mode::Direct:
    case Mode::IndexedX:
    case Mode::IndexedY:
    case Mode::Relative: return 1;
    case Mode::Immediate16:
    case Mode::Extended:
    case Mode::BitsDirect:
    case Mode::BitsX:
    case Mode::BitsY: return 2;
    case Mode::BranchBitsDirect:
    case Mode::BranchBitsX:
    case Mode::BranchBitsY: return 3;
  }
  // Reached only by a value with no case above. A new Mode needs its own case, or its operands
  // would be taken for the next instruction.
  return 0;
}

}  // namespace zede::sim::hc11
