// The PIC16C84 core against Microchip's data sheet, worked out by hand: the
// instructions' flags and cycles, banks, mirrors and indirect addressing,
// the ports with their TRIS registers, the stack, where the model stops,
// how an object file's bytes become program words, and the blinker.
#include <gtest/gtest.h>

#include "core_test_helpers.h"
#include "memory_image.h"
#include "image_loading.h"
#include "pic16c84_core.h"

namespace zede::sim {
namespace {

// Index of the "file" space for peek and poke; the program space is 0.
constexpr unsigned kFile = 1;

// Puts the words at program address 0 upwards, then resets, so execution starts at the first one.
// Tests set registers and file bytes after this call, and the reset must leave program memory as
// poked.
std::unique_ptr<Core> coreWith(const std::vector<uint16_t>& words, const MachineSetup& setup = {}) {
  auto core = makePic16c84Core(setup);
  for (size_t i = 0; i < words.size(); ++i) core->poke(0, uint32_t(i), words[i]);
  core->reset();
  return core;
}

// A register or a single STATUS flag by name: "W" and "STATUS" take a byte, "C", "DC" or "RP0"
// take 0 or 1.
struct Setting {
  const char* name;
  uint32_t value;
};
// One byte of the file space, at its full address with the bank in bit 7.
struct FileByte {
  uint32_t address, value;
};

// Each case runs a few words from a known state. ADDWF adds 0x8F and 0x81 to get 0x110, so W is
// 0x10 with C and DC set. In the PCL case the register already reads 1, the next address, so
// adding 0x10 gives 0x11, and PCLATH 0x01 makes the target 0x111. CLRF STATUS on 0xFB keeps 0x18
// (TO, PD) and 0x03 (DC, C) and sets Z, which gives 0x1F.
TEST(Pic16c84Instructions, ResultsFlagsAndCyclesFromTheDataSheet) {
  const struct {
    const char* what;
    std::vector<uint16_t> program;
    std::vector<Setting> before;
    std::vector<FileByte> files;
    // Instructions to execute, not cycles: the DECFSZ case takes two steps but three cycles, since
    // the skip costs one more.
    unsigned steps;
    std::vector<Setting> after;
    std::vector<FileByte> expected;
    uint64_t cycles;
  } cases[] = {
      {"ADDWF into W: carry and digit carry", {0x070C}, {{"W", 0x8F}}, {{0x0C, 0x81}}, 1,
       {{"W", 0x10}, {"C", 1}, {"DC", 1}, {"Z", 0}}, {{0x0C, 0x81}}, 1},
      {"ADDLW to zero", {0x3E01}, {{"W", 0xFF}}, {}, 1, {{"W", 0}, {"Z", 1}, {"C", 1}, {"DC", 1}}, {}, 1},
      {"SUBWF with no borrow sets C", {0x028C}, {{"W", 0x02}}, {{0x0C, 0x03}}, 1,
       {{"C", 1}, {"DC", 1}, {"Z", 0}}, {{0x0C, 0x01}}, 1},
      {"SUBWF borrowing clears C and DC", {0x028C}, {{"W", 0x03}}, {{0x0C, 0x02}}, 1,
       {{"C", 0}, {"DC", 0}}, {{0x0C, 0xFF}}, 1},
      {"SUBLW: k minus W", {0x3C05}, {{"W", 0x05}}, {}, 1, {{"W", 0}, {"Z", 1}, {"C", 1}}, {}, 1},
      {"RLF through C", {0x0D8C}, {{"C", 1}}, {{0x0C, 0x80}}, 1, {{"C", 1}}, {{0x0C, 0x01}}, 1},
      {"RRF into W", {0x0C0C}, {{"C", 0}}, {{0x0C, 0x01}}, 1, {{"C", 1}, {"W", 0}}, {{0x0C, 0x01}}, 1},
      {"SWAPF leaves the flags", {0x0E8C}, {{"Z", 1}}, {{0x0C, 0x3C}}, 1, {{"Z", 1}}, {{0x0C, 0xC3}}, 1},
      {"COMF", {0x098C}, {}, {{0x0C, 0xFF}}, 1, {{"Z", 1}}, {{0x0C, 0x00}}, 1},
      {"DECFSZ skips at zero in 2 cycles", {0x0B8C, 0x3001, 0x3002}, {}, {{0x0C, 1}}, 2, {{"W", 2}, {"PC", 3}}, {}, 3},
      {"INCFSZ goes on in 1 cycle", {0x0F8C, 0x3001}, {}, {{0x0C, 1}}, 2, {{"W", 1}}, {{0x0C, 2}}, 2},
      {"BTFSS skips on a set bit", {0x1D8C, 0x3001, 0x3002}, {}, {{0x0C, 0x08}}, 2, {{"W", 2}}, {}, 3},
      {"BTFSC goes on for a set bit", {0x198C, 0x3001}, {}, {{0x0C, 0x08}}, 2, {{"W", 1}}, {}, 2},
      {"CALL and RETLW take 2 cycles each", {0x2003, 0x0000, 0x0000, 0x3442}, {}, {}, 2, {{"W", 0x42}, {"PC", 1}}, {}, 4},
      {"GOTO takes PCLATH bits 4-3", {0x2805}, {{"PCLATH", 0x18}}, {}, 1, {{"PC", 0x1805}}, {}, 2},
      {"a write to PCL jumps through PCLATH in 2 cycles", {0x0782}, {{"W", 0x10}, {"PCLATH", 0x01}}, {}, 1,
       {{"PC", 0x111}}, {}, 2},
      {"CLRF STATUS clears the bank bits, sets Z, keeps DC and C", {0x0183},
       {{"STATUS", 0xFB}}, {}, 1, {{"STATUS", 0x1F}}, {}, 1},
      {"MOVWF STATUS cannot change TO and PD", {0x0083}, {{"W", 0x00}}, {}, 1, {{"STATUS", 0x18}}, {}, 1},
      {"a bank 1 address reaches the shared RAM", {0x1683, 0x00AC}, {{"W", 0x77}}, {}, 2, {{"RP0", 1}}, {{0x2C, 0x77}}, 2},
      {"INDF through FSR, whose bit 7 picks the bank", {0x0080}, {{"W", 0x3C}, {"FSR", 0x8D}}, {}, 1, {},
       {{0x0D, 0x3C}}, 1},
      {"INDF through FSR at INDF reads 0", {0x0800}, {{"FSR", 0x00}, {"W", 5}}, {}, 1, {{"W", 0}, {"Z", 1}}, {}, 1},
      {"an unimplemented address reads 0", {0x0830}, {{"W", 5}}, {{0x30, 9}}, 1, {{"W", 0}}, {{0x30, 0}}, 1},
      {"PCL reads the next instruction's address", {0x0000, 0x0802}, {}, {}, 2, {{"W", 2}}, {}, 2},
      {"CLRW leaves bits 6-0 free", {0x0145}, {{"W", 0x33}}, {}, 1, {{"W", 0}, {"Z", 1}}, {}, 1},
      {"DECF into STATUS: the write of Z, DC and C is disabled", {0x0383}, {{"STATUS", 0x1B}}, {}, 1,
       {{"STATUS", 0x1B}}, {}, 1},
      {"a PC beyond the 1K words wraps round", {0x2802, 0x0000, 0x3042}, {{"PCLATH", 0x08}}, {}, 2,
       {{"W", 0x42}, {"PC", 0x803}}, {}, 3},
      {"CLRWDT sets TO and PD", {0x0064}, {{"STATUS", 0x00}}, {}, 1, {{"TO", 1}, {"PD", 1}}, {}, 1},
  };
  // An ASSERT that fails ends the whole test, so later cases do not run; a failed EXPECT lets the
  // loop go on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto core = coreWith(c.program);
    for (const Setting& s : c.before) ASSERT_TRUE(core->setRegister(s.name, s.value)) << s.name;
    // Goes in after the registers. The byte need not stick: the unimplemented-address case pokes 9
    // at 0x30 and expects 0 back.
    for (const FileByte& f : c.files) core->poke(kFile, f.address, f.value);
    for (unsigned i = 0; i < c.steps; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
    for (const Setting& s : c.after) EXPECT_EQ(test::registerValue(*core, s.name), s.value) << s.name;
    for (const FileByte& f : c.expected) EXPECT_EQ(core->peek(kFile, f.address), f.value) << f.address;
    // Counted from the reset in coreWith, so the register and file set-up above must cost no
    // cycles.
    EXPECT_EQ(core->cycles(), c.cycles);
  }
}

// TRISB becomes 0xF0, making RB7-RB4 inputs and RB3-RB0 outputs. Writing 0xFF to PORTB then drives
// only the low four pins, so the recorded change is 0x0F, while a read joins that 0x0F with the
// 0xF0 from the set-up inputs to give 0xFF. TRISA is never written, so PORTA reads its inputs, cut
// to five bits.
TEST(Pic16c84Ports, TrisPicksOutputsAndInputPinsReadTheSetup) {
  MachineSetup setup;
  setup.inputs["PORTB"] = 0xF0;
  setup.inputs["PORTA"] = 0xFF;
  // BSF STATUS,RP0; MOVLW 0F0H; MOVWF TRISB; BCF STATUS,RP0; MOVLW 0FFH; MOVWF PORTB;
  // MOVF PORTB,W; MOVF PORTA,W
  auto core = coreWith({0x1683, 0x30F0, 0x0086, 0x1283, 0x30FF, 0x0086, 0x0806, 0x0805}, setup);
  // Runs up to and including MOVLW 0FFH, so the next step is the write to PORTB.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_TRUE(core->portChanges().empty()) << "the latch is 0 where TRISB made outputs";
  ASSERT_TRUE(core->step());
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].port, "PORTB");
  EXPECT_EQ(core->portChanges()[0].value, 0x0Fu);
  // A change carries the cycle count from before the writing instruction: five one-cycle
  // instructions came first.
  EXPECT_EQ(core->portChanges()[0].cycle, 5u);
  ASSERT_TRUE(core->step());
  EXPECT_EQ(test::registerValue(*core, "W"), 0xFFu) << "outputs read their latch, inputs the pins";
  ASSERT_TRUE(core->step());
  EXPECT_EQ(test::registerValue(*core, "W"), 0x1Fu) << "PORTA has five pins";
  // Reports driven pins only, so the 0xF0 on the input pins is absent here although MOVF saw it.
  EXPECT_EQ(core->portValues().at("PORTB"), 0x0Fu);
}

// A step that faults must return false, name the reason and the address of the instruction, and
// leave registers and cycle count as they were. The RETFIE case makes a CALL first, so that the
// stack holds a return address and INTCON is the only thing left to stop it.
TEST(Pic16c84Faults, StopBeforeTheInstructionWithTheReason) {
  std::vector<uint16_t> nineCalls(10);
  // Word i calls word i + 1: 0x2001, 0x2002 and so on. The calls at 0-7 fill the eight levels and
  // the one at 8 has no room.
  for (unsigned i = 0; i < 9; ++i) nineCalls[i] = uint16_t(0x2000 | (i + 1));
  const struct {
    const char* what;
    std::vector<uint16_t> program;
    std::string message;
    uint32_t at;
  } cases[] = {
      {"a ninth level of the stack", nineCalls, "stack overflow at 0x008", 8},
      {"a return with nothing on the stack", {0x0000, 0x0008}, "stack underflow at 0x001", 1},
      {"the timer", {0x0000, 0x0801}, "unmodelled register TMR0 at 0x01", 1},
      {"OPTION in bank 1", {0x1683, 0x0081}, "unmodelled register OPTION at 0x81", 1},
      {"the OPTION instruction", {0x0062}, "unmodelled register OPTION at 0x81", 0},
      {"INTCON through its bank 1 mirror", {0x1683, 0x018B}, "unmodelled register INTCON at 0x8B", 1},
      {"RETFIE sets GIE in INTCON", {0x2002, 0x0000, 0x0009}, "unmodelled register INTCON at 0x0B", 2},
      {"the EEPROM", {0x0000, 0x0888}, "unmodelled register EEDATA at 0x08", 1},
      {"TRIS of a port the chip lacks", {0x0067}, "undefined opcode 0x0067 at 0x000", 0},
      {"a literal word outside the set", {0x3B00}, "undefined opcode 0x3B00 at 0x000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto core = coreWith(c.program);
    bool ok = true;
    std::vector<Register> before;
    uint64_t cycles = 0;
    // Twelve steps are enough for the longest case, which faults on its ninth. The snapshot is
    // taken afresh before each step, so on leaving the loop it holds the state just before the
    // failing one.
    for (int i = 0; i < 12 && ok; ++i) {
      before = core->registers(), cycles = core->cycles();
      ok = core->step();
    }
    // Catches a program that ran all its steps without a fault; the checks below would mean
    // nothing then.
    ASSERT_FALSE(ok);
    EXPECT_EQ(core->fault().message, c.message);
    EXPECT_EQ(core->fault().address, c.at);
    EXPECT_EQ(core->cycles(), cycles);
    const std::vector<Register> after = core->registers();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].value, before[i].value) << after[i].name;
  }
}

// SLEEP itself succeeds, clearing PD and setting TO. It is the following step that fails, with the
// PC already at 1, and reset both ends the sleep and restarts at word 0 with the program still in
// place.
TEST(Pic16c84Faults, SleepWaitsForAWakeUpThatIsNotModelled) {
  auto core = coreWith({0x0063});
  ASSERT_TRUE(core->step());
  EXPECT_EQ(test::registerValue(*core, "PD"), 0u);
  EXPECT_EQ(test::registerValue(*core, "TO"), 1u);
  EXPECT_FALSE(core->step());
  EXPECT_EQ(core->fault().message, "asleep at 0x001: no wake-up (reset, watchdog, interrupt) is modelled");
  core->reset();
  EXPECT_TRUE(core->step());
}

// The setup makes 0x0B alone plain memory. The byte written in bank 0 must come back through 0x8B,
// because both addresses share storage 0x0B. Registers outside the range keep their fault, as the
// fifth instruction shows at OPTION.
TEST(Pic16c84Faults, ARegisterMappedAsPlainMemoryIsOneInBothBanks) {
  MachineSetup setup;
  setup.plain.push_back({"file", 0x0B, 0x0B});
  // MOVLW 80H; MOVWF INTCON; BSF STATUS,RP0; MOVF INTCON,W; MOVF TMR0... (bank 1: OPTION)
  auto core = coreWith({0x3080, 0x008B, 0x1683, 0x080B, 0x0801}, setup);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "W"), 0x80u);
  EXPECT_FALSE(core->step());
  EXPECT_EQ(core->fault().message, "unmodelled register OPTION at 0x81");

  // A second core starts with its own INTCON, so the 0x80 found there comes from RETFIE and not
  // from the MOVWF above. CALL at 0 pushes 1, which is also where RETFIE sits, so the PC ends at
  // 1.
  auto returning = coreWith({0x2001, 0x0009}, setup);  // CALL 1; RETFIE
  ASSERT_TRUE(returning->step());
  ASSERT_TRUE(returning->step()) << returning->fault().message;
  EXPECT_EQ(returning->peek(kFile, 0x0B), 0x80u) << "RETFIE sets GIE";
  EXPECT_EQ(returning->pc(), 1u);
}

// Image addresses count words while the data are bytes, low byte first: 0x0C, 0x30 at address 1
// becomes 0x300C. Address 0x2007 is accepted although it lies beyond the 1K words, unlike 0x0400,
// the first address past the end.
TEST(Pic16c84Loading, WordsAreTwoBytesLowFirst) {
  auto core = makePic16c84Core({});
  plugin::MemoryImage image;
  image.appendData(0x0001, {0x0C, 0x30});   // word 1: MOVLW 0x0C
  image.appendData(0x2007, {0xF9, 0x3F});   // the configuration word
  std::string error;
  ASSERT_TRUE(core->load(image, error)) << error;
  EXPECT_EQ(core->peek(0, 1), 0x300Cu);
  EXPECT_EQ(core->disassemble(1).text, "MOVLW 0x0C");

  const struct {
    uint32_t address;
    std::vector<uint8_t> bytes;
    const char* error;
  } refused[] = {
      {0x0400, {0, 0}, "data at word 0x400 lies outside the PIC16C84's 1K words of program memory"},
      {0x0002, {0xFF, 0xFF}, "0xFFFF at word 0x002 is wider than 14 bits"},
      {0x0002, {0x00, 0x30, 0x01}, "the data at word 0x2 ends in half a word"},
  };
  // Each image is refused for one reason. The last one begins with a valid word, 0x3000, and still
  // fails as a whole because its third byte has no partner.
  for (const auto& r : refused) {
    plugin::MemoryImage bad;
    bad.appendData(r.address, r.bytes);
    EXPECT_FALSE(core->load(bad, error));
    EXPECT_EQ(error, r.error);
    // Word 1 still holds what the good image put there, so a refused load neither clears nor
    // overwrites it.
    EXPECT_EQ(core->peek(0, 1), 0x300Cu) << "a refused image changes nothing";
  }
}

// The core is fresh from reset with bank 0 selected, which is why 0x0086 reads as PORTB and not
// TRISB. 0x0103 has low bits set that CLRW ignores. Of these words only CALL may report isCall.
TEST(Pic16c84Disassembly, MicrochipsNotation) {
  const struct {
    uint16_t word;
    const char* text;
    bool isCall;
  } cases[] = {
      {0x1683, "BSF STATUS,5", false}, {0x070C, "ADDWF 0x0C,W", false}, {0x0A8C, "INCF 0x0C,F", false},
      {0x0086, "MOVWF PORTB", false},  {0x30FA, "MOVLW 0xFA", false},   {0x2123, "CALL 0x123", true},
      {0x2FFF, "GOTO 0x7FF", false},   {0x0008, "RETURN", false},       {0x0103, "CLRW", false},
      {0x0066, "TRIS 0x06", false},    {0x3B00, "DW 0x3B00", false},
  };
  for (const auto& c : cases) {
    auto core = coreWith({c.word});
    EXPECT_EQ(core->disassemble(0).text, c.text);
    EXPECT_EQ(core->disassemble(0).isCall, c.isCall) << c.text;
  }
}

// pic16c84-blink.asm toggles RB0 every 200,809 instruction cycles: MOVLW 1,
// XORWF 1, CALL 2, DELAY, GOTO 2, where DELAY is MOVLW 1 + MOVWF 1 +
// 199 x 1,004 + 1,003 + RETURN 2 = 200,803; an outer pass is MOVLW 1 +
// MOVWF 1 + the inner 249 x 4 + 3 + DECFSZ 1 (2 skipping) + GOTO 2 (the
// data sheet's cycle counts). That is the 200 ms of its comment at 1 us a
// cycle.
TEST(Pic16c84Example, TheBlinkerTogglesRB0EveryTwoHundredMilliseconds) {
  // Runs a real object file through the whole path: read, convert to the program space's
  // addressing, load, reset, step.
  plugin::MemoryImage image;
  std::string error;
  ASSERT_TRUE(readObjectFile(BLINK_OBJECT, std::nullopt, image, error)) << error;
  auto core = makePic16c84Core({});
  // load takes addresses in words, so the image is converted to the units of space 0 first.
  ASSERT_TRUE(core->load(inCodeUnits(image, core->spaces()[0]), error)) << error;
  core->reset();
  // The fifth change is due at cycle 7 + 4 x 200,809 = 803,243, well inside the limit of
  // 2,000,000. As an ASSERT it also guards the access to changes[0] below.
  ASSERT_TRUE(test::stepUntilPortChanges(*core, 5, 2'000'000));
  const auto& changes = core->portChanges();
  EXPECT_EQ(changes[0].cycle, 7u) << "GOTO, the bank switches and CLRF before the first XORWF";
  test::expectToggling(changes, "PORTB", 1, 0, 200'809);
}

}  // namespace
}  // namespace zede::sim
