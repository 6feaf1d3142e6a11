// Cases worked out by hand from Zilog's instruction tables.
#include <gtest/gtest.h>

#include <map>

#include "core_test_helpers.h"
#include "memory_image.h"
#include "z80_core.h"

namespace zede::sim {
namespace {

// A machine with `code` at 0x0100 and the PC there.
std::unique_ptr<Core> machine(const std::vector<uint8_t>& code, const MachineSetup& setup = {}) {
  auto core = makeZ80Core(setup);
  // Space 0 is the memory; the ports are in space 1, as the OUT test below reads them.
  for (size_t i = 0; i < code.size(); ++i) core->poke(0, uint32_t(0x0100 + i), code[i]);
  // Relative jumps, pushed return addresses and fault messages in the tests all count from this
  // address: CALL nn here pushes 0x0103, so 0x03 lands at 0x3FFE and 0x01 at 0x3FFF.
  core->setPc(0x0100);
  return core;
}

// F: S Z - H - P/V N C = 0x80 0x40 0x10 0x04 0x02 0x01.
const test::StepCase kStepCases[] = {
    {"ADD A,n half carry and overflow", {0xC6, 0x01}, {{"A", 0x7F}, {"F", 0}}, {}, {{"A", 0x80}, {"F.S", 1}, {"F.H", 1}, {"F.P/V", 1}, {"F.C", 0}, {"F.N", 0}}, {}, 7},
    {"SUB r borrow", {0x90}, {{"A", 0x10}, {"B", 0x20}}, {}, {{"A", 0xF0}, {"F.C", 1}, {"F.N", 1}, {"F.H", 0}, {"F.P/V", 0}}, {}, 4},
    {"CP (HL) equal", {0xBE}, {{"A", 0x42}, {"H", 0x40}, {"L", 0x00}}, {{0x4000, 0x42}}, {{"A", 0x42}, {"F.Z", 1}, {"F.N", 1}, {"F.C", 0}}, {}, 7},
    {"AND sets H, parity", {0xE6, 0x0F}, {{"A", 0x33}}, {}, {{"A", 0x03}, {"F.H", 1}, {"F.P/V", 1}, {"F.C", 0}}, {}, 7},
    {"INC r keeps C, overflow at 7F", {0x3C}, {{"A", 0x7F}, {"F", 0x01}}, {}, {{"A", 0x80}, {"F.P/V", 1}, {"F.H", 1}, {"F.C", 1}}, {}, 4},
    {"DEC (HL)", {0x35}, {{"H", 0x40}, {"L", 0x00}}, {{0x4000, 0x00}}, {{"F.H", 1}, {"F.N", 1}, {"F.S", 1}}, {{0x4000, 0xFF}}, 11},
    {"DAA after addition", {0x27}, {{"A", 0x9A}, {"F", 0}}, {}, {{"A", 0x00}, {"F.Z", 1}, {"F.C", 1}, {"F.P/V", 1}}, {}, 4},
    {"DAA after subtraction", {0x27}, {{"A", 0x0F}, {"F", 0x12}}, {}, {{"A", 0x09}, {"F.N", 1}, {"F.C", 0}}, {}, 4},
    {"ADD HL,rr half carry from bit 11", {0x09}, {{"HL", 0x0FFF}, {"BC", 0x0001}, {"F", 0xC4}}, {}, {{"H", 0x10}, {"L", 0x00}, {"F.H", 1}, {"F.S", 1}, {"F.Z", 1}, {"F.P/V", 1}}, {}, 11},
    {"SBC HL,rr to zero", {0xED, 0x42}, {{"HL", 0x1000}, {"BC", 0x0FFF}, {"F", 0x01}}, {}, {{"H", 0}, {"L", 0}, {"F.Z", 1}, {"F.N", 1}, {"F.C", 0}}, {}, 15},
    {"ADC HL,rr overflow", {0xED, 0x4A}, {{"HL", 0x7FFF}, {"BC", 0x0000}, {"F", 0x01}}, {}, {{"H", 0x80}, {"L", 0}, {"F.P/V", 1}, {"F.S", 1}}, {}, 15},
    {"NEG", {0xED, 0x44}, {{"A", 0x80}}, {}, {{"A", 0x80}, {"F.P/V", 1}, {"F.C", 1}, {"F.N", 1}}, {}, 8},
    {"RLCA leaves S Z P/V", {0x07}, {{"A", 0x81}, {"F", 0xC4}}, {}, {{"A", 0x03}, {"F.C", 1}, {"F.S", 1}, {"F.Z", 1}, {"F.P/V", 1}}, {}, 4},
    {"RL (HL)", {0xCB, 0x16}, {{"HL", 0x4000}, {"F", 0x01}}, {{0x4000, 0x80}}, {{"F.C", 1}, {"F.Z", 0}, {"F.P/V", 0}}, {{0x4000, 0x01}}, 15},
    {"BIT 7,H", {0xCB, 0x7C}, {{"H", 0x80}, {"F", 0x01}}, {}, {{"F.Z", 0}, {"F.H", 1}, {"F.N", 0}, {"F.C", 1}}, {}, 8},
    {"BIT 0,(HL)", {0xCB, 0x46}, {{"HL", 0x4000}}, {{0x4000, 0xFE}}, {{"F.Z", 1}}, {}, 12},
    {"SET 3,(IX+d)", {0xDD, 0xCB, 0xFE, 0xDE}, {{"IX", 0x4002}}, {{0x4000, 0x00}}, {}, {{0x4000, 0x08}}, 23},
    {"BIT 1,(IY+d)", {0xFD, 0xCB, 0x05, 0x4E}, {{"IY", 0x4000}}, {{0x4005, 0x02}}, {{"F.Z", 0}}, {}, 20},
    {"LD r,(IX+d) keeps H as H", {0xDD, 0x66, 0x01}, {{"IX", 0x4000}}, {{0x4001, 0x5A}}, {{"H", 0x5A}, {"IX", 0x4000}}, {}, 19},
    {"LD (IY+d),n", {0xFD, 0x36, 0x80, 0x99}, {{"IY", 0x4080}}, {}, {}, {{0x4000, 0x99}}, 19},
    {"INC (IX+d)", {0xDD, 0x34, 0x00}, {{"IX", 0x4000}}, {{0x4000, 0xFF}}, {{"F.Z", 1}, {"F.H", 1}}, {{0x4000, 0x00}}, 23},
    {"ADD IX,IX", {0xDD, 0x29}, {{"IX", 0x8000}}, {}, {{"IX", 0x0000}, {"F.C", 1}}, {}, 15},
    {"EX (SP),IY", {0xFD, 0xE3}, {{"IY", 0x1234}, {"SP", 0x4000}}, {{0x4000, 0x78}, {0x4001, 0x56}}, {{"IY", 0x5678}}, {{0x4000, 0x34}, {0x4001, 0x12}}, 23},
    {"JR NZ not taken", {0x20, 0x10}, {{"F", 0x40}}, {}, {{"PC", 0x0102}}, {}, 7},
    {"JR NZ taken backwards", {0x20, 0xFE}, {{"F", 0x00}}, {}, {{"PC", 0x0100}}, {}, 12},
    {"DJNZ taken", {0x10, 0x05}, {{"B", 2}}, {}, {{"B", 1}, {"PC", 0x0107}}, {}, 13},
    {"DJNZ falls through", {0x10, 0x05}, {{"B", 1}}, {}, {{"B", 0}, {"PC", 0x0102}}, {}, 8},
    {"CALL nn", {0xCD, 0x00, 0x20}, {{"SP", 0x4000}}, {}, {{"PC", 0x2000}, {"SP", 0x3FFE}}, {{0x3FFE, 0x03}, {0x3FFF, 0x01}}, 17},
    {"CALL C not taken", {0xDC, 0x00, 0x20}, {{"F", 0x00}}, {}, {{"PC", 0x0103}}, {}, 10},
    {"RET Z taken", {0xC8}, {{"F", 0x40}, {"SP", 0x4000}}, {{0x4000, 0x34}, {0x4001, 0x12}}, {{"PC", 0x1234}, {"SP", 0x4002}}, {}, 11},
    {"RET Z not taken", {0xC8}, {{"F", 0x00}}, {}, {{"PC", 0x0101}}, {}, 5},
    {"RST 38H", {0xFF}, {{"SP", 0x4000}}, {}, {{"PC", 0x0038}}, {{0x3FFE, 0x01}, {0x3FFF, 0x01}}, 11},
    {"PUSH AF", {0xF5}, {{"A", 0x12}, {"F", 0x34}, {"SP", 0x4000}}, {}, {{"SP", 0x3FFE}}, {{0x3FFE, 0x34}, {0x3FFF, 0x12}}, 11},
    {"LD (nn),HL", {0x22, 0x00, 0x40}, {{"HL", 0xBEEF}}, {}, {}, {{0x4000, 0xEF}, {0x4001, 0xBE}}, 16},
    {"LD BC,(nn)", {0xED, 0x4B, 0x00, 0x40}, {}, {{0x4000, 0x01}, {0x4001, 0x02}}, {{"B", 0x02}, {"C", 0x01}}, {}, 20},
    {"EX AF,AF' and EXX", {0x08, 0xD9}, {{"A", 1}, {"A'", 2}, {"B", 3}, {"B'", 4}}, {}, {{"A", 2}, {"A'", 1}, {"B", 3}}, {}, 4},
    {"LDI", {0xED, 0xA0}, {{"HL", 0x4000}, {"DE", 0x5000}, {"BC", 2}}, {{0x4000, 0x77}}, {{"L", 0x01}, {"E", 0x01}, {"C", 1}, {"F.P/V", 1}, {"F.H", 0}, {"F.N", 0}}, {{0x5000, 0x77}}, 16},
    {"LDIR one turn", {0xED, 0xB0}, {{"HL", 0x4000}, {"DE", 0x5000}, {"BC", 2}}, {{0x4000, 0x77}}, {{"PC", 0x0100}, {"C", 1}}, {{0x5000, 0x77}}, 21},
    {"LDIR last turn", {0xED, 0xB0}, {{"HL", 0x4000}, {"DE", 0x5000}, {"BC", 1}}, {}, {{"PC", 0x0102}, {"C", 0}, {"F.P/V", 0}}, {}, 16},
    {"CPIR stops on a match", {0xED, 0xB1}, {{"A", 0x77}, {"HL", 0x4000}, {"BC", 5}}, {{0x4000, 0x77}}, {{"PC", 0x0102}, {"F.Z", 1}, {"F.P/V", 1}}, {}, 16},
    {"CPD", {0xED, 0xA9}, {{"A", 0x10}, {"HL", 0x4001}, {"BC", 2}, {"F", 0x01}}, {{0x4001, 0x10}}, {{"H", 0x40}, {"L", 0x00}, {"C", 1}, {"F.Z", 1}, {"F.P/V", 1}, {"F.N", 1}, {"F.C", 1}}, {}, 16},
    {"INIR one turn", {0xED, 0xB2}, {{"B", 2}, {"C", 0x20}, {"HL", 0x4000}}, {{0x4000, 0x55}}, {{"B", 1}, {"L", 0x01}, {"PC", 0x0100}, {"F.N", 1}}, {{0x4000, 0x00}}, 21},
    {"OTIR last turn", {0xED, 0xB3}, {{"B", 1}, {"C", 0x20}, {"HL", 0x4000}}, {}, {{"B", 0}, {"L", 0x01}, {"PC", 0x0102}, {"F.Z", 1}, {"F.N", 1}}, {}, 16},
    {"RRD", {0xED, 0x67}, {{"A", 0x12}, {"HL", 0x4000}, {"F", 0x01}}, {{0x4000, 0x34}}, {{"A", 0x14}, {"F.C", 1}, {"F.P/V", 1}, {"F.Z", 0}}, {{0x4000, 0x23}}, 18},
    {"RLA leaves S Z P/V", {0x17}, {{"A", 0x80}, {"F", 0xC4}}, {}, {{"A", 0x00}, {"F.C", 1}, {"F.S", 1}, {"F.Z", 1}, {"F.P/V", 1}}, {}, 4},
    {"ADC A,r half carry from the carry in", {0x88}, {{"A", 0x0F}, {"B", 0x00}, {"F", 0x01}}, {}, {{"A", 0x10}, {"F.H", 1}}, {}, 4},
    {"RRC r parity", {0xCB, 0x08}, {{"B", 0x03}}, {}, {{"B", 0x81}, {"F.C", 1}, {"F.P/V", 1}}, {}, 8},
    {"IN r,(C) flags", {0xED, 0x78}, {{"C", 0x20}, {"F", 0x01}}, {}, {{"A", 0x00}, {"F.Z", 1}, {"F.P/V", 1}, {"F.C", 1}, {"F.H", 0}}, {}, 12},
    {"DEC rr", {0x0B}, {{"BC", 0}}, {}, {{"B", 0xFF}, {"C", 0xFF}}, {}, 6},
    {"RLD", {0xED, 0x6F}, {{"A", 0x12}, {"HL", 0x4000}}, {{0x4000, 0x34}}, {{"A", 0x13}}, {{0x4000, 0x42}}, 18},
    {"LD A,I copies IFF2", {0xED, 0x57}, {{"I", 0x80}, {"IFF2", 1}}, {}, {{"A", 0x80}, {"F.S", 1}, {"F.P/V", 1}}, {}, 9},
    {"IM 2", {0xED, 0x5E}, {}, {}, {{"IM", 2}}, {}, 8},
    {"EI", {0xFB}, {}, {}, {{"IFF1", 1}, {"IFF2", 1}}, {}, 4},
    {"RETN restores IFF1", {0xED, 0x45}, {{"IFF2", 1}, {"SP", 0x4000}}, {{0x4000, 0x00}, {0x4001, 0x30}}, {{"IFF1", 1}, {"PC", 0x3000}}, {}, 14},
    {"SCF", {0x37}, {{"F", 0x12}}, {}, {{"F.C", 1}, {"F.H", 0}, {"F.N", 0}}, {}, 4},
    {"CCF moves C to H", {0x3F}, {{"F", 0x01}}, {}, {{"F.C", 0}, {"F.H", 1}}, {}, 4},
    {"CPL", {0x2F}, {{"A", 0x0F}}, {}, {{"A", 0xF0}, {"F.H", 1}, {"F.N", 1}}, {}, 4},
    {"HALT stays", {0x76}, {}, {}, {{"PC", 0x0100}}, {}, 4},
};

// The cycles of a case are T-states.
TEST(Z80Instructions, StepFromManufacturerTables) {
  // Each case gets a new machine, so no register or memory byte carries over to the next row. A
  // row gives the code, registers and memory before, registers and memory after, and the T-states
  // of one step. A repeating instruction makes one turn a step: LDIR with BC=2 ends with the PC
  // back at 0x0100 after 21 T-states, with BC=1 at 0x0102 after 16. Displacements are signed: SET
  // 3,(IX+d) with IX=0x4002 and d=0xFE changes 0x4000.
  for (const test::StepCase& c : kStepCases) test::expectStep(*machine(c.code), c);
}

// The PC starts at 0x0100 from machine(), and IFF1 and IM are set by hand, so a reset that did
// nothing would fail on all three.
TEST(Z80Instructions, ResetClearsPcAndInterrupts) {
  auto core = machine({0x00});
  ASSERT_TRUE(core->setRegister("IFF1", 1));
  ASSERT_TRUE(core->setRegister("IM", 2));
  core->reset();
  EXPECT_EQ(core->pc(), 0u);
  EXPECT_EQ(test::registerValue(*core, "IFF1"), 0u);
  EXPECT_EQ(test::registerValue(*core, "IFF2"), 0u);
  EXPECT_EQ(test::registerValue(*core, "IM"), 0u);
  EXPECT_EQ(test::registerValue(*core, "I"), 0u);
  EXPECT_EQ(test::registerValue(*core, "R"), 0u);
}

// R counts once for an unprefixed opcode and twice for a prefixed one. In DD CB d op only the two
// prefix bytes count, not the displacement or the last opcode byte, so the four instructions make
// seven fetches.
TEST(Z80Instructions, RefreshCountsEveryOpcodeFetch) {
  // NOP, LD A,(IX+0), RLC (IX+0), LDI: 1 + 2 + 2 + 2 fetches.
  auto core = machine({0x00, 0xDD, 0x7E, 0x00, 0xDD, 0xCB, 0x00, 0x06, 0xED, 0xA0});
  // Chosen so that the count runs over within the low seven bits: 0x7E + 7 = 0x85, which keeps
  // 0x05, and with bit 7 still set that is 0x85. A plain 8-bit count would end at 0x05.
  ASSERT_TRUE(core->setRegister("R", 0xFE));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "R"), 0x85u) << "bit 7 kept, the rest counting round";
}

// Runs each opcode twice, on a machine with the default setup and on one that allows undocumented
// opcodes. The first must refuse it and change nothing; the second must run it with the right time
// and length.
TEST(Z80Instructions, UndocumentedOpcodesFaultUnlessEnabled) {
  const struct {
    std::vector<uint8_t> code;
    // The message lists all the opcode bytes in order, a displacement included: FD CB 01 00 reads
    // 0xFDCB0100.
    const char* fault;
    uint64_t tStates;  // with the option on
    // The PC after one step with the option on. For DD 00 it is 0x0101, as the prefix is a step of
    // its own with 4 T-states and the NOP behind it is left for the next step.
    uint32_t pc;
  } cases[] = {
      {{0xDD, 0x24}, "undefined opcode 0xDD24 at 0x0100", 8, 0x0102},        // INC IXH
      {{0xCB, 0x30}, "undefined opcode 0xCB30 at 0x0100", 8, 0x0102},        // SLL B
      {{0xED, 0x4C}, "undefined opcode 0xED4C at 0x0100", 8, 0x0102},        // NEG again
      {{0xED, 0x77}, "undefined opcode 0xED77 at 0x0100", 8, 0x0102},        // nothing: two NOPs
      {{0xDD, 0x00}, "undefined opcode 0xDD00 at 0x0100", 4, 0x0101},        // the prefix alone
      {{0xFD, 0xCB, 0x01, 0x00}, "undefined opcode 0xFDCB0100 at 0x0100", 23, 0x0104},  // RLC (IY+1),B
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    auto plain = machine(c.code);
    // A known value other than 0, so that opcode fetches counted before the fault was found would
    // show up in the check of R below.
    ASSERT_TRUE(plain->setRegister("R", 0x10));
    EXPECT_FALSE(plain->step());
    EXPECT_EQ(plain->fault().message, c.fault);
    // The PC stays on the faulting opcode, not behind it, and neither time nor R advances: a
    // refused step leaves these as they were.
    EXPECT_EQ(plain->pc(), 0x0100u);
    EXPECT_EQ(plain->cycles(), 0u);
    EXPECT_EQ(test::registerValue(*plain, "R"), 0x10u);

    MachineSetup setup;
    setup.undocumented = true;
    // The option is part of the setup a core is made with, hence a second machine and not a switch
    // on the first.
    auto open = machine(c.code, setup);
    ASSERT_TRUE(open->step()) << open->fault().message;
    EXPECT_EQ(open->cycles(), c.tStates);
    EXPECT_EQ(open->pc(), c.pc);
  }
}

// Checks what the undocumented forms compute, where the test above looks only at their time and
// length.
TEST(Z80Instructions, UndocumentedForms) {
  MachineSetup setup;
  setup.undocumented = true;
  auto halves = machine({0xDD, 0x26, 0x12, 0xDD, 0x2E, 0x34, 0xDD, 0x7C}, setup);  // LD IXH,12H; LD IXL,34H; LD A,IXH
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(halves->step());
  // The two halves are written one by one and read back as the pair, so swapped halves would give
  // 0x3412.
  EXPECT_EQ(test::registerValue(*halves, "IX"), 0x1234u);
  EXPECT_EQ(test::registerValue(*halves, "A"), 0x12u);
  // Loading a half from an immediate takes 4 + 4 + 3 T-states, copying one to A 4 + 4.
  EXPECT_EQ(halves->cycles(), 11u + 11u + 8u);

  auto copy = machine({0xDD, 0xCB, 0x00, 0x00}, setup);  // RLC (IX+0),B
  ASSERT_TRUE(copy->setRegister("IX", 0x4000));
  // 0x81 rotated left is 0x03, as bit 7 comes round into bit 0. The result must reach both the
  // memory byte and B.
  copy->poke(0, 0x4000, 0x81);
  ASSERT_TRUE(copy->step());
  EXPECT_EQ(copy->peek(0, 0x4000), 0x03u);
  EXPECT_EQ(test::registerValue(*copy, "B"), 0x03u);

  auto sll = machine({0xCB, 0x37}, setup);  // SLL A
  // SLL shifts a 1 into bit 0: 0x80 gives 0x01 with the old bit 7 in the carry, where SLA would
  // give 0x00.
  ASSERT_TRUE(sll->setRegister("A", 0x80));
  ASSERT_TRUE(sll->step());
  EXPECT_EQ(test::registerValue(*sll, "A"), 0x01u);
  EXPECT_EQ(test::registerValue(*sll, "F.C"), 1u);
}

// One program covers both directions: three OUTs, then an IN from an unnamed port and an IN from
// the port that was named and written before.
TEST(Z80Instructions, OutRecordsPortChangesAndInReadsInputs) {
  MachineSetup setup;
  // Gives I/O address 0x10 a name, which then stands for it in the inputs, the recorded changes
  // and the port values. Addresses without one go by "IN 0x20" or "OUT 0x30".
  setup.ports = {{"LATCH", "io", 0x10}};
  setup.inputs = {{"LATCH", 0x0F}, {"IN 0x20", 0xA5}};
  // OUT (10H),A; OUT (10H),A; OUT (C),A with C=30H; IN A,(20H); IN B,(C) with C=10H
  auto core = machine({0xD3, 0x10, 0xD3, 0x10, 0xED, 0x79, 0xDB, 0x20, 0x0E, 0x10, 0xED, 0x40}, setup);
  ASSERT_TRUE(core->setRegister("A", 0x01));
  ASSERT_TRUE(core->setRegister("C", 0x30));
  // Six steps: the three OUTs, IN A,(20H), the LD C,10H that selects the port, and IN B,(C).
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  const auto& changes = core->portChanges();
  // Three OUTs but two changes: the second writes 0x01 to the latch again, and an equal value is
  // not recorded.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].port, "LATCH");
  EXPECT_EQ(changes[0].value, 0x01u);
  EXPECT_EQ(changes[0].cycle, 10u) << "the last of OUT's 11 T-states";
  EXPECT_EQ(changes[1].port, "OUT 0x30");
  // Cycles count from 0 and a change falls in the last T-state of its OUT. The repeated OUT still
  // takes its 11, so this one is at 33.
  EXPECT_EQ(changes[1].cycle, 11u + 11u + 12u - 1u);
  EXPECT_EQ(test::registerValue(*core, "A"), 0xA5u);
  // Reading the latch's address gives the configured input, 0x0F, not the 0x01 written to it; the
  // output value checked below is kept apart.
  EXPECT_EQ(test::registerValue(*core, "B"), 0x0Fu);
  // 0x0F has four bits set, an even number, so P/V is 1.
  EXPECT_EQ(test::registerValue(*core, "F.P/V"), 1u) << "IN r,(C) sets parity";
  EXPECT_EQ(core->portValues().at("LATCH"), 0x01u);
  // Space 1 shows the byte last written to a port, named or not.
  EXPECT_EQ(core->peek(1, 0x30), 0x01u);
}

// Covers the number format, signed displacements, jump targets, instruction lengths and the isCall
// mark. The machines use the default setup, so undocumented opcodes come out as DEFB.
TEST(Z80Instructions, DisassemblyInZilogNotation) {
  const struct {
    std::vector<uint8_t> bytes;
    // Numbers are hexadecimal with an H, and one that begins with a letter takes a leading 0, as
    // in 0FFH or 0C000H, so that it cannot be read as a name.
    const char* text;
    // The bytes the text stands for. DD 00 gives 1, just the prefix, which agrees with the single
    // step it takes when undocumented opcodes are enabled.
    uint32_t length;
  } cases[] = {
      {{0x3E, 0x40}, "LD A,40H", 2},
      {{0x3E, 0xFF}, "LD A,0FFH", 2},
      {{0x21, 0x34, 0x12}, "LD HL,1234H", 3},
      {{0xDD, 0x7E, 0xFB}, "LD A,(IX-05H)", 3},
      {{0xFD, 0x36, 0x02, 0x10}, "LD (IY+02H),10H", 4},
      {{0xDD, 0xCB, 0x03, 0xC6}, "SET 0,(IX+03H)", 4},
      {{0xCB, 0x7C}, "BIT 7,H", 2},
      {{0xCB, 0x3F}, "SRL A", 2},
      {{0xFD, 0xCB, 0xFF, 0x2E}, "SRA (IY-01H)", 4},
      {{0x20, 0xFE}, "JR NZ,0100H", 2},
      {{0x10, 0x10}, "DJNZ 0112H", 2},
      {{0xC3, 0x00, 0xC0}, "JP 0C000H", 3},
      {{0xD3, 0x10}, "OUT (10H),A", 2},
      {{0xED, 0x78}, "IN A,(C)", 2},
      {{0xED, 0xB0}, "LDIR", 2},
      {{0xED, 0x53, 0x00, 0x40}, "LD (4000H),DE", 4},
      {{0xDD, 0xE9}, "JP (IX)", 2},
      {{0x08}, "EX AF,AF'", 1},
      {{0xA8}, "XOR B", 1},
      {{0x9E}, "SBC A,(HL)", 1},
      {{0xED, 0x77}, "DEFB 0EDH,77H", 2},
      {{0xDD, 0x00}, "DEFB 0DDH", 1},
  };
  for (const auto& c : cases) {
    auto core = machine(c.bytes);
    // Relative jumps show their target, counted from the address after the instruction: at 0x0100,
    // JR NZ with 0xFE goes to 0102H - 2 = 0100H and DJNZ with 0x10 to 0112H.
    Disassembly d = core->disassemble(0x0100);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.length) << c.text;
  }
  EXPECT_TRUE(machine({0xCD, 0x00, 0x40})->disassemble(0x0100).isCall);
  // CALL NZ is marked as a call whatever the flags hold, since the mark belongs to the opcode; the
  // JP below has the same operand but is none.
  EXPECT_TRUE(machine({0xC4, 0x00, 0x40})->disassemble(0x0100).isCall);
  EXPECT_FALSE(machine({0xC3, 0x00, 0x40})->disassemble(0x0100).isCall);
}

// setRegister() answers false for a value too wide for its register and for an unknown name.
TEST(Z80Instructions, RegistersRefuseValuesThatDoNotFit) {
  auto core = machine({0x00});
  EXPECT_FALSE(core->setRegister("A", 0x100));
  // The interrupt modes are 0 to 2, so 3 is refused though it would fit in two bits.
  EXPECT_FALSE(core->setRegister("IM", 3));
  EXPECT_FALSE(core->setRegister("F.Z", 2));
  EXPECT_FALSE(core->setRegister("Q", 0));
  // The largest value a pair takes; it must reach the halves, which the next line reads by their
  // own name.
  EXPECT_TRUE(core->setRegister("HL", 0xFFFF));
  EXPECT_EQ(test::registerValue(*core, "H"), 0xFFu);
}

TEST(Z80Instructions, LoadRefusesRecordsPastTheAddressSpace) {
  auto core = makeZ80Core({});
  plugin::MemoryImage image;
  // 17 bytes from 0xFFF0 would end at 0x10000, one past the last address; 16 would just fit.
  image.appendData(0xFFF0, std::vector<uint8_t>(17, 1));
  std::string error;
  EXPECT_FALSE(core->load(image, error));
  // The message must name the address where the refused record starts.
  EXPECT_NE(error.find("0xFFF0"), std::string::npos) << error;
  // The record's bytes are all 1, so a 0 here shows that load() did not store even the first byte,
  // which would have fitted.
  EXPECT_EQ(core->peek(0, 0xFFF0), 0u);
}

}  // namespace
}  // namespace zede::sim
