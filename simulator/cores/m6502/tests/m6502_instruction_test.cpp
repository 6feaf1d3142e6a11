// Cases worked out by hand from MOS Technology's instruction tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core_test_helpers.h"
#include "m6502_core.h"
#include "memory_image.h"

namespace zede::sim {
namespace {

// A machine with `code` at 0x0200 and the reset vector pointing there.
std::unique_ptr<Core> machine(const std::vector<uint8_t>& code, const MachineSetup& setup = {}) {
  auto core = make6502Core(setup);
  // Code starts above the zero page and the stack page, so a case can fill 0x0000-0x01FF without
  // overwriting its own instructions.
  for (size_t i = 0; i < code.size(); ++i) core->poke(0, uint32_t(0x0200 + i), code[i]);
  core->poke(0, 0xFFFC, 0x00);
  core->poke(0, 0xFFFD, 0x02);
  // Comes after the pokes because reset takes PC from the vector: low byte 0x00 at 0xFFFC and high
  // byte 0x02 at 0xFFFD give 0x0200.
  core->reset();
  return core;
}

// A row reads: name, code bytes, registers set beforehand, memory set beforehand, registers
// expected, memory expected, cycles. In the borrow-in case C=0 takes one more away: 25 - 10 - 1 =
// 14. The backward branch goes to 0x0202 - 0x80 = 0x0182, in another page, hence 2 + 1 + 1 cycles.
// BRK pushes three bytes, so S falls from 0xFF to 0xFC.
const test::StepCase kStepCases[] = {
    // Decimal mode: 0x58 + 0x46 + 1 = 105 -> A=0x05, C=1.
    {"ADC decimal carry", {0x69, 0x46}, {{"A", 0x58}, {"C", 1}, {"D", 1}}, {}, {{"A", 0x05}, {"C", 1}}, {}, 2},
    {"ADC decimal no carry", {0x69, 0x34}, {{"A", 0x12}, {"C", 0}, {"D", 1}}, {}, {{"A", 0x46}, {"C", 0}}, {}, 2},
    // 0x99 + 0x01 = 0x00 decimal; the binary sum is 0x9A, so Z stays clear on NMOS.
    {"ADC decimal 99+1", {0x69, 0x01}, {{"A", 0x99}, {"C", 0}, {"D", 1}}, {}, {{"A", 0x00}, {"C", 1}, {"Z", 0}}, {}, 2},
    {"SBC decimal borrow", {0xE9, 0x01}, {{"A", 0x00}, {"C", 1}, {"D", 1}}, {}, {{"A", 0x99}, {"C", 0}}, {}, 2},
    {"SBC decimal, the low digit borrowing", {0xE9, 0x07}, {{"A", 0x90}, {"C", 1}, {"D", 1}}, {}, {{"A", 0x83}, {"C", 1}}, {}, 2},
    {"SBC decimal, borrow in", {0xE9, 0x10}, {{"A", 0x25}, {"C", 0}, {"D", 1}}, {}, {{"A", 0x14}, {"C", 1}}, {}, 2},
    {"SBC decimal", {0xE9, 0x29}, {{"A", 0x46}, {"C", 1}, {"D", 1}}, {}, {{"A", 0x17}, {"C", 1}}, {}, 2},
    {"ADC binary overflow", {0x69, 0x50}, {{"A", 0x50}, {"C", 0}}, {}, {{"A", 0xA0}, {"V", 1}, {"N", 1}, {"C", 0}}, {}, 2},
    {"SBC binary", {0xE9, 0x01}, {{"A", 0x80}, {"C", 1}}, {}, {{"A", 0x7F}, {"V", 1}, {"C", 1}}, {}, 2},
    {"CMP equal", {0xC9, 0x40}, {{"A", 0x40}}, {}, {{"Z", 1}, {"C", 1}, {"N", 0}}, {}, 2},
    // Indexed reads pay one cycle for a page crossing, stores never do.
    {"LDA abs,X same page", {0xBD, 0x10, 0x30}, {{"X", 0x20}}, {{0x3030, 0x77}}, {{"A", 0x77}}, {}, 4},
    {"LDA abs,X page crossed", {0xBD, 0xF0, 0x30}, {{"X", 0x20}}, {{0x3110, 0x80}}, {{"A", 0x80}, {"N", 1}}, {}, 5},
    {"STA abs,X page crossed", {0x9D, 0xF0, 0x30}, {{"A", 1}, {"X", 0x20}}, {}, {}, {}, 5},
    {"LDA (zp),Y page crossed", {0xB1, 0x40}, {{"Y", 0x01}}, {{0x40, 0xFF}, {0x41, 0x12}, {0x1300, 0x09}}, {{"A", 9}}, {}, 6},
    // (zp,X) wraps inside the zero page; so does its pointer's high byte.
    {"LDA (zp,X) wraps", {0xA1, 0xFE}, {{"X", 0x01}}, {{0xFF, 0x34}, {0x00, 0x12}, {0x1234, 0x5A}}, {{"A", 0x5A}}, {}, 6},
    {"LDA zp,X wraps", {0xB5, 0xF0}, {{"X", 0x20}}, {{0x10, 0x3C}}, {{"A", 0x3C}}, {}, 4},
    // The indirect jump fetches its high byte from the start of the same page.
    {"JMP indirect page wrap", {0x6C, 0xFF, 0x30}, {}, {{0x30FF, 0x80}, {0x3000, 0x50}, {0x3100, 0x99}}, {{"PC", 0x5080}}, {}, 5},
    {"BNE not taken", {0xD0, 0x10}, {{"Z", 1}}, {}, {{"PC", 0x0202}}, {}, 2},
    {"BNE taken", {0xD0, 0x10}, {{"Z", 0}}, {}, {{"PC", 0x0212}}, {}, 3},
    {"BNE taken across a page", {0xD0, 0x80}, {{"Z", 0}}, {}, {{"PC", 0x0182}}, {}, 4},
    {"JSR pushes the last byte's address", {0x20, 0x00, 0x40}, {{"S", 0xFF}}, {}, {{"PC", 0x4000}, {"S", 0xFD}}, {}, 6},
    {"BRK", {0x00}, {{"S", 0xFF}, {"I", 0}}, {{0xFFFE, 0x00}, {0xFFFF, 0x90}}, {{"PC", 0x9000}, {"S", 0xFC}, {"I", 1}}, {}, 7},
    {"BIT copies bits 7 and 6", {0x24, 0x10}, {{"A", 0x01}}, {{0x10, 0xC0}}, {{"N", 1}, {"V", 1}, {"Z", 1}}, {}, 3},
    {"ROR A through carry", {0x6A}, {{"A", 0x01}, {"C", 1}}, {}, {{"A", 0x80}, {"C", 1}, {"N", 1}}, {}, 2},
    {"ROL abs,X", {0x3E, 0x00, 0x30}, {{"X", 1}, {"C", 1}}, {{0x3001, 0x81}}, {{"C", 1}, {"N", 0}}, {}, 7},
    {"LDA abs,X wraps past the top", {0xBD, 0xF0, 0xFF}, {{"X", 0x20}}, {{0x0010, 0x44}}, {{"A", 0x44}}, {}, 5},
    {"INC abs,X", {0xFE, 0x00, 0x30}, {{"X", 1}}, {{0x3001, 0xFF}}, {{"Z", 1}}, {}, 7},
    {"PLP ignores B", {0x28}, {{"S", 0xFE}}, {{0x01FF, 0xFF}}, {{"P", 0xEF}}, {}, 4},
};

TEST(M6502Instructions, StepFromManufacturerTables) {
  // Each case gets a fresh machine, so no register or memory byte carries over to the next. The
  // temporary lives until expectStep returns.
  for (const test::StepCase& c : kStepCases) test::expectStep(*machine(c.code), c);
}

TEST(M6502Instructions, BrkAndRtiReturnPastTheSignatureByte) {
  auto core = machine({0x00, 0xEA, 0xEA});
  core->poke(0, 0xFFFE, 0x00);
  core->poke(0, 0xFFFF, 0x90);
  core->poke(0, 0x9000, 0x40);  // RTI
  ASSERT_TRUE(core->setRegister("C", 1));
  ASSERT_TRUE(core->setRegister("I", 0));
  ASSERT_TRUE(core->step());
  // P is the third byte pushed, after the two of the return address at 0x01FD and 0x01FC. The mask
  // 0x30 picks bits 5 and 4.
  EXPECT_EQ(core->peek(0, 0x01FB) & 0x30, 0x30u) << "BRK pushes P with B and bit 5 set";
  ASSERT_TRUE(core->step());
  // BRK is one byte long but pushes its own address plus 2, so execution resumes at 0x0202 and
  // skips the byte at 0x0201.
  EXPECT_EQ(core->pc(), 0x0202u);
  EXPECT_EQ(test::registerValue(*core, "C"), 1u);
  EXPECT_EQ(test::registerValue(*core, "I"), 0u);
  // 7 cycles for BRK and 6 for RTI.
  EXPECT_EQ(core->cycles(), 13u);
}

TEST(M6502Instructions, ResetTakesTheVectorAndMasksInterrupts) {
  auto core = machine({0xEA});
  EXPECT_EQ(core->pc(), 0x0200u);
  EXPECT_EQ(test::registerValue(*core, "I"), 1u);
  // The reset sequence itself is not counted; cycles start with the first instruction.
  EXPECT_EQ(core->cycles(), 0u);
}

TEST(M6502Instructions, UndocumentedOpcodesFaultUnlessEnabled) {
  const std::vector<uint8_t> laxZeroPage = {0xA7, 0x10};
  // The default setup leaves undocumented opcodes off.
  auto plain = machine(laxZeroPage);
  EXPECT_FALSE(plain->step());
  EXPECT_EQ(plain->fault().message, "undefined opcode 0xA7 at 0x0200");
  EXPECT_EQ(plain->fault().address, 0x0200u);
  // A fault leaves the machine as it was before the step: PC still points at the opcode and no
  // cycle has been added.
  EXPECT_EQ(plain->pc(), 0x0200u);
  EXPECT_EQ(plain->cycles(), 0u);

  MachineSetup setup;
  setup.undocumented = true;
  auto open = machine(laxZeroPage, setup);
  open->poke(0, 0x10, 0x81);
  ASSERT_TRUE(open->step());
  // LAX loads the same byte into A and X, so both must show the 0x81 from address 0x10.
  EXPECT_EQ(test::registerValue(*open, "A"), 0x81u);
  EXPECT_EQ(test::registerValue(*open, "X"), 0x81u);
  EXPECT_EQ(open->cycles(), 3u);

  // The opcodes that lock the chip up stay faults with the option on.
  auto halted = machine({0x02}, setup);
  EXPECT_FALSE(halted->step());
  EXPECT_EQ(halted->fault().message, "undefined opcode 0x02 at 0x0200");
}

// Worked values: SLO shifts 0x81 to 0x02 with carry out, then 0x01 | 0x02 = 0x03. DCP lowers 0x42
// to 0x41, which equals A. ISC raises 0x0F to 0x10 and subtracts it from A, leaving 0. SAX stores
// 0xF0 & 0x3C = 0x30. SBX gives (0x0F & 0x03) - 1 = 0x02 without a borrow. The NOP still pays for
// its address, 0x30FF + 1, crossing into page 0x31.
TEST(M6502Instructions, StableUndocumentedOpcodes) {
  const test::StepCase cases[] = {
      {"SLO", {0x07, 0x10}, {{"A", 0x01}}, {{0x10, 0x81}}, {{"A", 0x03}, {"C", 1}}, {{0x10, 0x02}}, 5},
      {"DCP", {0xC7, 0x10}, {{"A", 0x41}}, {{0x10, 0x42}}, {{"Z", 1}, {"C", 1}}, {{0x10, 0x41}}, 5},
      {"ISC", {0xE7, 0x10}, {{"A", 0x10}, {"C", 1}}, {{0x10, 0x0F}}, {{"A", 0x00}, {"Z", 1}}, {{0x10, 0x10}}, 5},
      {"SAX", {0x87, 0x10}, {{"A", 0xF0}, {"X", 0x3C}}, {}, {}, {{0x10, 0x30}}, 3},
      {"SBX", {0xCB, 0x01}, {{"A", 0x0F}, {"X", 0x03}}, {}, {{"X", 0x02}, {"C", 1}}, {}, 2},
      {"NOP abs,X page crossed", {0x1C, 0xFF, 0x30}, {{"X", 1}}, {}, {{"PC", 0x0203}}, {}, 5},
  };
  MachineSetup setup;
  // Without this option the first step of each case would fault.
  setup.undocumented = true;
  for (const test::StepCase& c : cases) test::expectStep(*machine(c.code, setup), c);
}

TEST(M6502Instructions, NamedPortsRecordWritesAndReadInputs) {
  MachineSetup setup;
  setup.ports = {{"ORB", "memory", 0x6000}};
  // The value the outside puts on the port, kept apart from what the program writes to the same
  // address.
  setup.inputs = {{"ORB", 0x5A}};
  // STA $6000; STA $6000 (same value, no change); LDA $6000
  auto core = machine({0x8D, 0x00, 0x60, 0x8D, 0x00, 0x60, 0xAD, 0x00, 0x60}, setup);
  ASSERT_TRUE(core->setRegister("A", 0x01));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(core->step());
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].port, "ORB");
  EXPECT_EQ(core->portChanges()[0].value, 0x01u);
  EXPECT_EQ(core->portChanges()[0].cycle, 3u) << "the write is the store's fourth cycle";
  // The load sees the input 0x5A and not the 0x01 just stored, while portValues below still
  // reports the value written.
  EXPECT_EQ(test::registerValue(*core, "A"), 0x5Au);
  EXPECT_EQ(core->portValues().at("ORB"), 0x01u);
  // Reset also discards the recorded changes, so a new run starts with an empty list.
  core->reset();
  EXPECT_TRUE(core->portChanges().empty());
}

// A map may name as many ports as the user needs: none of them is dropped.
TEST(M6502Instructions, EveryNamedPortIsRecordedHoweverMany) {
  MachineSetup setup;
  // More ports than eight bits can number: a byte-sized index would turn 299 into 43 and report
  // the wrong port. Port 299 sits at 0x6000 + 0x12B = 0x612B.
  for (uint32_t i = 0; i < 300; ++i) setup.ports.push_back({"P" + std::to_string(i), "memory", 0x6000 + i});
  // STA $612B (the 300th port)
  auto core = machine({0x8D, 0x2B, 0x61}, setup);
  ASSERT_TRUE(core->setRegister("A", 0x42));
  ASSERT_TRUE(core->step());
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].port, "P299");
  // Ports that were never written are listed too.
  EXPECT_EQ(core->portValues().size(), 300u);
}

// Branch operands print as target addresses: at 0x0200, offset 0xFE gives 0x0202 - 2 = 0x0200 and
// 0x7F, the longest forward branch, gives 0x0281.
TEST(M6502Instructions, DisassemblyInMosNotation) {
  const struct { std::vector<uint8_t> bytes; const char* text; uint32_t length; } cases[] = {
      {{0xA9, 0x40}, "LDA #$40", 2},        {{0xB1, 0x12}, "LDA ($12),Y", 2},
      {{0xA1, 0x12}, "LDA ($12,X)", 2},     {{0xBD, 0x34, 0x12}, "LDA $1234,X", 3},
      {{0xB6, 0x12}, "LDX $12,Y", 2},       {{0x6C, 0xFC, 0xFF}, "JMP ($FFFC)", 3},
      {{0x0A}, "ASL A", 1},                 {{0xD0, 0xFE}, "BNE $0200", 2},
      {{0x10, 0x7F}, "BPL $0281", 2},       {{0x02}, ".BYTE $02", 1},
      {{0x60}, "RTS", 1},
  };
  for (const auto& c : cases) {
    auto core = machine(c.bytes);
    Disassembly d = core->disassemble(0x0200);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.length) << c.text;
  }
  // JSR is the instruction marked as a call.
  EXPECT_TRUE(machine({0x20, 0x00, 0x40})->disassemble(0x0200).isCall);
}

TEST(M6502Instructions, RegistersRefuseValuesThatDoNotFit) {
  auto core = machine({0xEA});
  // 0x100 is the first value too wide for A; it is refused, not cut down to 0. C holds a single
  // bit, and Q is not a register at all.
  EXPECT_FALSE(core->setRegister("A", 0x100));
  EXPECT_FALSE(core->setRegister("C", 2));
  EXPECT_FALSE(core->setRegister("Q", 0));
  EXPECT_TRUE(core->setRegister("PC", 0xFFFF));
  EXPECT_EQ(core->pc(), 0xFFFFu);
}

TEST(M6502Instructions, LoadRefusesRecordsPastTheAddressSpace) {
  auto core = make6502Core({});
  plugin::MemoryImage image;
  // Two bytes from 0xFFFF on would end at 0x10000, one past the last address.
  image.appendData(0xFFFF, std::vector<uint8_t>{1, 2});
  std::string error;
  EXPECT_FALSE(core->load(image, error));
  EXPECT_NE(error.find("0xFFFF"), std::string::npos) << error;
  // The first byte would have fitted at 0xFFFF, so the 0 here shows that a bad image is refused
  // before any of it is stored.
  EXPECT_EQ(core->peek(0, 0xFFFF), 0u) << "nothing loaded from a refused image";

  plugin::MemoryImage fits;
  // The boundary case that must pass: its second byte lands exactly on 0xFFFF.
  fits.appendData(0xFFFE, std::vector<uint8_t>{1, 2});
  EXPECT_TRUE(core->load(fits, error));
  EXPECT_EQ(core->peek(0, 0xFFFF), 2u);
}

}  // namespace
}  // namespace zede::sim
