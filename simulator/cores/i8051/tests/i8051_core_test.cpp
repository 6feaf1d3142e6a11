// The 8051 core against Intel's instruction tables, worked out by hand:
// flags and machine cycles, the register banks and bit space, the ports'
// latch and pins, where the model stops, and the blinker example.
#include <gtest/gtest.h>

#include "core_test_helpers.h"
#include "i8051_core.h"
#include "memory_image.h"
#include "image_loading.h"

namespace zede::sim {
namespace {

// Loads the bytes at address 0 and resets the core, so each test starts from reset state with its
// first instruction at 0. A failed load is reported with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::unique_ptr<Core> coreWith(const std::vector<uint8_t>& code, const MachineSetup& setup = {}) {
  auto core = make8051Core(setup);
  plugin::MemoryImage image;
  image.appendData(0, code);
  std::string error;
  EXPECT_TRUE(core->load(image, error)) << error;
  core->reset();
  return core;
}

// Space numbers as peek and poke take them; they do not follow the order in which the header lists
// the spaces.
constexpr unsigned kIram = 1, kSfr = 2, kXram = 3;

// Serves both to set a register before a run and to state its expected value afterwards; flags
// such as CY and the pair DPTR are named the same way as whole registers.
struct Setting {
  const char* name;
  uint32_t value;
};

TEST(I8051Instructions, FlagsResultsAndCyclesFromIntelsTable) {
  // Each expectation can be checked by hand. In "DA after BCD 38 + 49" the binary sum is 0x81 with
  // a carry out of the low digit, so DA adds 6 and gives 0x87. For 99 + 99 the sum is 0x132, and
  // adding 0x66 to 0x32 gives 0x98 with CY still set.
  const struct {
    const char* what;
    std::vector<uint8_t> code;
    std::vector<Setting> before, after;
    // The total for all instructions of the case, which is also the budget that ends its run.
    uint64_t cycles;
  } cases[] = {
      {"ADD overflows into the sign", {0x24, 0x01}, {{"A", 0x7F}},
       {{"A", 0x80}, {"CY", 0}, {"AC", 1}, {"OV", 1}, {"P", 1}}, 1},
      {"ADD carries out", {0x24, 0x80}, {{"A", 0x80}}, {{"A", 0x00}, {"CY", 1}, {"OV", 1}, {"P", 0}}, 1},
      {"ADDC adds the carry", {0x34, 0x0F}, {{"A", 0x00}, {"CY", 1}}, {{"A", 0x10}, {"CY", 0}, {"AC", 1}}, 1},
      {"SUBB borrows", {0x94, 0x01}, {{"A", 0x00}, {"CY", 0}}, {{"A", 0xFF}, {"CY", 1}, {"AC", 1}, {"OV", 0}}, 1},
      {"SUBB with the borrow in", {0x94, 0x7F}, {{"A", 0x80}, {"CY", 1}}, {{"A", 0x00}, {"CY", 0}, {"OV", 1}}, 1},
      {"DA after BCD 38 + 49", {0x24, 0x49, 0xD4}, {{"A", 0x38}}, {{"A", 0x87}, {"CY", 0}}, 2},
      {"DA carries past 99", {0x24, 0x99, 0xD4}, {{"A", 0x99}}, {{"A", 0x98}, {"CY", 1}}, 2},
      {"MUL sets OV for a product over 255", {0xA4}, {{"A", 0x50}, {"B", 0xA0}, {"CY", 1}},
       {{"A", 0x00}, {"B", 0x32}, {"OV", 1}, {"CY", 0}}, 4},
      {"DIV", {0x84}, {{"A", 251}, {"B", 18}, {"CY", 1}}, {{"A", 13}, {"B", 17}, {"OV", 0}, {"CY", 0}}, 4},
      {"DIV by zero sets OV", {0x84}, {{"A", 5}, {"B", 0}}, {{"OV", 1}, {"CY", 0}}, 4},
      {"CJNE sets CY when less and jumps", {0xB4, 0x40, 0x10}, {{"A", 0x3F}}, {{"CY", 1}, {"PC", 0x13}}, 2},
      {"CJNE falls through when equal", {0xB4, 0x40, 0x10}, {{"A", 0x40}}, {{"CY", 0}, {"PC", 3}}, 2},
      {"DJNZ Rn jumps back", {0x00, 0xD8, 0xFD}, {{"R0", 2}}, {{"R0", 1}, {"PC", 0}}, 3},
      {"RLC through the carry", {0x33}, {{"A", 0x81}, {"CY", 0}}, {{"A", 0x02}, {"CY", 1}}, 1},
      {"RRC through the carry", {0x13}, {{"A", 0x01}, {"CY", 1}}, {{"A", 0x80}, {"CY", 1}}, 1},
      {"SWAP", {0xC4}, {{"A", 0x5A}}, {{"A", 0xA5}}, 1},
      {"MOV DPTR and INC DPTR", {0x90, 0x12, 0xFF, 0xA3}, {}, {{"DPTR", 0x1300}}, 4},
      {"LCALL pushes the return address", {0x12, 0x01, 0x00}, {{"SP", 0x07}}, {{"SP", 0x09}, {"PC", 0x100}}, 2},
      {"ACALL within the 2 KiB page", {0x31, 0x23}, {}, {{"PC", 0x123}, {"SP", 0x09}}, 2},
      {"PUSH SP pushes SP after its increment", {0xC0, 0x81, 0xD0, 0xE0}, {{"SP", 0x30}}, {{"A", 0x31}, {"SP", 0x30}}, 4},
      {"POP SP leaves the popped byte less one", {0xD0, 0x81}, {{"SP", 0x30}}, {{"SP", 0x54}}, 2},
      {"MOV direct,direct takes the source first", {0x85, 0xE0, 0xF0}, {{"A", 0x42}}, {{"B", 0x42}}, 2},
      {"MOVC A,@A+DPTR wraps round at 64 KiB", {0x93, 0x5A}, {{"DPTR", 0xFFFF}, {"A", 0x02}}, {{"A", 0x5A}}, 2},
      {"the parity flag follows A", {0x74, 0x07}, {}, {{"P", 1}, {"PSW", 0x01}}, 1},
      {"PSW's bank bits move R0", {0x75, 0xD0, 0x18, 0x78, 0x99}, {}, {{"RS1", 1}, {"RS0", 1}, {"R0", 0x99}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto core = coreWith(c.code);
    for (const Setting& s : c.before) ASSERT_TRUE(core->setRegister(s.name, s.value)) << s.name;
    // The byte that the POP SP case pops: 0x55 less one gives the expected 0x54. The run below
    // ends when the PC leaves the code or the budget is spent. The budget is what stops DJNZ,
    // whose jump back to 0 would otherwise start the code again.
    core->poke(kIram, 0x30, 0x55);
    while (core->pc() < c.code.size() && core->cycles() < c.cycles) ASSERT_TRUE(core->step()) << core->fault().message;
    for (const Setting& s : c.after) EXPECT_EQ(test::registerValue(*core, s.name), s.value) << s.name;
    // The loop can stop early at the end of the code or overshoot the budget within an
    // instruction, so the exact count still has to be checked.
    EXPECT_EQ(core->cycles(), c.cycles);
  }
}

TEST(I8051Memory, BitSpaceBanksAndExternalRam) {
  // SETB 00H; SETB ACC.7; MOV R0,#7FH; MOV @R0,#55H; MOV DPTR,#1234H; MOVX @DPTR,A;
  // MOV P2,#12H; MOV R1,#35H; MOVX A,@R1
  auto core = coreWith({0xD2, 0x00, 0xD2, 0xE7, 0x78, 0x7F, 0x76, 0x55, 0x90, 0x12, 0x34, 0xF0,
                        0x75, 0xA0, 0x12, 0x79, 0x35, 0xE3});
  // Runs up to and including MOVX @DPTR,A, so that the stores can be examined before P2 and R1 are
  // set.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  // Bit address 00H is bit 0 of byte 20H, the start of the bit space in internal RAM.
  EXPECT_EQ(core->peek(kIram, 0x20), 0x01u);
  EXPECT_EQ(test::registerValue(*core, "A"), 0x80u);
  // 7FH is the last byte of internal RAM, reached here through R0.
  EXPECT_EQ(core->peek(kIram, 0x7F), 0x55u);
  EXPECT_EQ(core->peek(kXram, 0x1234), 0x80u);
  // Must be in place before the last three instructions run. It differs from the 0x80 already in
  // A, so the final check shows that the read took place.
  core->poke(kXram, 0x1235, 0x66);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "A"), 0x66u) << "MOVX @Ri puts P2 on the high address lines";
}

TEST(I8051Ports, PinsForReadsLatchForReadModifyWriteAndALogOfChanges) {
  MachineSetup setup;
  setup.inputs["P1"] = 0x0F;  // the upper four pins held low from outside
  // MOV A,P1; ORL P1,#00H; CPL P1.4; MOV C,P1.4; MOV P1,#0FFH
  auto core = coreWith({0xE5, 0x90, 0x43, 0x90, 0x00, 0xB2, 0x94, 0xA2, 0x94, 0x75, 0x90, 0xFF}, setup);
  ASSERT_TRUE(core->step());
  EXPECT_EQ(test::registerValue(*core, "A"), 0x0Fu) << "pins: latch FF AND inputs";
  ASSERT_TRUE(core->step());
  // Had ORL read the pins it would have written 0x0F back, and that change of the latch would be
  // in the log.
  EXPECT_TRUE(core->portChanges().empty()) << "ORL reads the latch, so FF stays FF";
  ASSERT_TRUE(core->step());
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].port, "P1");
  // CPL P1.4 also works on the latch: bit 4 of FF goes to 0, giving EF. The pin reads 0, so
  // complementing that would have written a 1 and changed nothing.
  EXPECT_EQ(core->portChanges()[0].value, 0xEFu);
  // MOV A,P1 takes one cycle and ORL direct,#data two, so CPL begins at 3.
  EXPECT_EQ(core->portChanges()[0].cycle, 3u) << "the cycle the instruction began";
  ASSERT_TRUE(core->step());
  EXPECT_EQ(test::registerValue(*core, "CY"), 0u);
  ASSERT_TRUE(core->step());
  EXPECT_EQ(core->portChanges().size(), 2u);
  // portValues gives the latch, not the pins: the inputs still hold the upper four low, yet the
  // value is FF.
  EXPECT_EQ(core->portValues().at("P1"), 0xFFu);
  core->reset();
  EXPECT_TRUE(core->portChanges().empty());
  EXPECT_EQ(core->portValues().at("P1"), 0xFFu);
}

TEST(I8051Faults, StopBeforeTheInstructionWithTheReason) {
  // The cases open with a NOP, so the fault falls at a nonzero address and after some cycles have
  // been counted.
  const struct {
    const char* what;
    std::vector<uint8_t> code;
    std::string message;
  } cases[] = {
      {"the undefined opcode", {0x00, 0xA5}, "undefined opcode 0xA5 at 0x0001"},
      {"a timer register", {0x00, 0x75, 0x89, 0x01}, "unmodelled register TMOD at 0x89"},
      {"a bit of a timer register", {0x00, 0xD2, 0x8C}, "unmodelled register TCON at 0x88"},
      {"the serial buffer read", {0x00, 0xE5, 0x99}, "unmodelled register SBUF at 0x99"},
      {"a reserved address", {0x00, 0xE5, 0xC0}, "no special function register at 0xC0"},
      {"indirect above the 128 bytes", {0x00, 0x78, 0x80, 0xE6}, "no internal RAM at 0x80"},
      {"a push above the 128 bytes", {0x00, 0x75, 0x81, 0x7F, 0xC0, 0xE0}, "no internal RAM at 0x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto core = coreWith(c.code);
    bool ok = true;
    uint32_t pc = 0, sp = 0;
    uint64_t cycles = 0;
    // The bound ends the loop if no fault comes; the longest case faults on its third instruction.
    for (int i = 0; i < 5 && ok; ++i) {
      // Taken before each step, so when the loop ends these hold the state just ahead of the
      // instruction that failed.
      pc = core->pc(), sp = test::registerValue(*core, "SP"), cycles = core->cycles();
      ok = core->step();
    }
    ASSERT_FALSE(ok);
    EXPECT_EQ(core->fault().message, c.message);
    EXPECT_EQ(core->fault().address, pc);
    EXPECT_EQ(core->pc(), pc);
    EXPECT_EQ(core->cycles(), cycles);
    // Matters for the push case: PUSH would raise SP from 7FH to 80H, but the refused instruction
    // must leave it at 7FH.
    EXPECT_EQ(test::registerValue(*core, "SP"), sp);
  }
}

TEST(I8051Faults, ARegisterMappedAsPlainMemoryIsOne) {
  MachineSetup setup;
  // Covers TCON and TMOD, both ends included, and stops just short of TL0 at 0x8A.
  setup.plain.push_back({"sfr", 0x88, 0x89});
  auto core = coreWith({0x75, 0x89, 0x21, 0xD2, 0x8C, 0xE5, 0x8A}, setup);
  ASSERT_TRUE(core->step()) << core->fault().message;
  ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(core->peek(kSfr, 0x89), 0x21u);
  // SETB 8CH addresses bit 4 of TCON at 0x88, hence 0x10.
  EXPECT_EQ(core->peek(kSfr, 0x88), 0x10u);
  EXPECT_FALSE(core->step()) << "TL0 was not mapped";
}

TEST(I8051Disassembly, IntelsNotation) {
  const struct {
    std::vector<uint8_t> code;
    const char* text;
    uint32_t length;
    // Set for LCALL and ACALL but not for the jumps LJMP and SJMP.
    bool isCall;
  } cases[] = {
      {{0x74, 0x40}, "MOV A,#40H", 2, false},
      {{0x75, 0x81, 0xFF}, "MOV SP,#0FFH", 3, false},
      {{0x85, 0x30, 0x90}, "MOV P1,30H", 3, false},
      {{0xB2, 0x90}, "CPL P1.0", 2, false},
      {{0xA0, 0x07}, "ORL C,/20H.7", 2, false},
      {{0x02, 0xE0, 0x03}, "LJMP 0E003H", 3, false},
      {{0x12, 0x00, 0x30}, "LCALL 0030H", 3, true},
      {{0x51, 0x10}, "ACALL 0210H", 2, true},
      {{0x80, 0xFE}, "SJMP 0000H", 2, false},
      {{0xB6, 0x12, 0x03}, "CJNE @R0,#12H,0006H", 3, false},
      {{0x93}, "MOVC A,@A+DPTR", 1, false},
      {{0xA5}, "DB 0A5H", 1, false},
  };
  for (const auto& c : cases) {
    auto core = coreWith(c.code);
    // Every case sits at address 0, which fixes the relative targets: SJMP with FE gives 2 - 2 =
    // 0, and CJNE with 03 gives 3 + 3 = 6.
    const Disassembly d = core->disassemble(0);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.length) << c.text;
    EXPECT_EQ(d.isCall, c.isCall) << c.text;
  }
}

TEST(I8051Loading, ImagesOutsideTheCodeSpaceAreRefused) {
  auto core = make8051Core({});
  plugin::MemoryImage image;
  // The first byte fits at the last code address, but the second would fall at 0x10000, so an
  // image that is only partly inside must be refused as well.
  image.appendData(0xFFFF, {1, 2});
  std::string error;
  EXPECT_FALSE(core->load(image, error));
  EXPECT_NE(error.find("0xFFFF"), std::string::npos) << error;
}

// 8051-blink.asm toggles P1.0 every 501,518 machine cycles: CPL 1, MOV 1,
// twice (ACALL 2, DELAY, DJNZ 2), SJMP 2, where DELAY is MOV 1 +
// 250 x (MOV 1 + 250 x 4 + DJNZ 2) + RET 2 = 250,753 (Intel's cycle counts).
// That is the half second of its comment at 1 us a machine cycle.
TEST(I8051Example, TheBlinkerTogglesP1Bit0EveryHalfSecond) {
  plugin::MemoryImage image;
  std::string error;
  ASSERT_TRUE(readObjectFile(BLINK_OBJECT, std::nullopt, image, error)) << error;
  auto core = make8051Core({});
  ASSERT_TRUE(core->load(image, error)) << error;
  core->reset();
  // The fifth change is due at cycle 4 + 4 x 501,518 = 2,006,076. An instruction takes at least
  // one cycle, so the limit leaves room whether it counts steps or cycles.
  ASSERT_TRUE(test::stepUntilPortChanges(*core, 5, 3'000'000));
  const auto& changes = core->portChanges();
  EXPECT_EQ(changes[0].cycle, 4u) << "LJMP and MOV SP before the first CPL";
  // The latch is FF after reset, so the first CPL P1.0 gives FE and the values alternate from
  // there.
  test::expectToggling(changes, "P1", 0xFE, 0xFF, 501'518);
}

}  // namespace
}  // namespace zede::sim
