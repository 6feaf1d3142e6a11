// The register block as the E-series manual describes it: ports with their
// fixed and programmable directions, INIT moving the block, and the other
// registers stopping the run instead of reading 0.
#include <gtest/gtest.h>

#include "core_test_helpers.h"
#include "hc11_core.h"
#include "memory_image.h"

namespace zede::sim {
namespace {

std::unique_ptr<Core> coreWith(const std::vector<uint8_t>& code, const MachineSetup& setup = {}) {
  auto core = makeHc11Core(setup);
  for (size_t i = 0; i < code.size(); ++i) core->poke(0, 0xE000 + i, code[i]);
  core->setPc(0xE000);
  core->setRegister("SP", 0xFF);
  return core;
}

TEST(Hc11Ports, PortADrivesOnlyItsOutputPins) {
  MachineSetup setup;
  setup.inputs["PORTA"] = 0x87;  // PA7 and PA0-PA2 high
  // LDAA #$FF; STAA $1000; LDAB $1000
  auto core = coreWith({0x86, 0xFF, 0xB7, 0x10, 0x00, 0xF6, 0x10, 0x00}, setup);
  ASSERT_TRUE(core->step() && core->step() && core->step());
  // PA4-PA6 are outputs; PA3 and PA7 inputs until PACTL says otherwise.
  EXPECT_EQ(test::registerValue(*core, "B"), 0xF7u);
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].port, "PORTA");
  EXPECT_EQ(core->portChanges()[0].value, 0x70u);
  EXPECT_EQ(core->portChanges()[0].cycle, 6u);  // LDAA 2 + STAA ext 4
  EXPECT_EQ(core->portValues().at("PORTA"), 0x70u);
}

TEST(Hc11Ports, PactlMakesPa7AndPa3Outputs) {
  // LDAA #$FF; STAA $1000; LDAA #$88; STAA $1026
  auto core = coreWith({0x86, 0xFF, 0xB7, 0x10, 0x00, 0x86, 0x88, 0xB7, 0x10, 0x26});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  ASSERT_EQ(core->portChanges().size(), 2u);
  EXPECT_EQ(core->portChanges()[1].value, 0xF8u);
  EXPECT_EQ(core->portChanges()[1].cycle, 12u);
}

TEST(Hc11Ports, PactlTimerBitsAreNotModelled) {
  // LDAA #$40; STAA $1026 (PAEN)
  auto core = coreWith({0x86, 0x40, 0xB7, 0x10, 0x26});
  ASSERT_TRUE(core->step());
  EXPECT_FALSE(core->step());
  EXPECT_EQ(core->fault().message, "unmodelled register PACTL at 0x1026");
}

TEST(Hc11Ports, PortCAndDFollowTheirDirectionRegisters) {
  MachineSetup setup;
  setup.inputs["PORTC"] = 0xA5;
  setup.inputs["PORTD"] = 0xFF;
  // LDAA #$0F; STAA $1007 (DDRC); STAA $1009 (DDRD); LDAA #$FF; STAA $1003; STAA $1008;
  // LDAB $1003; LDAA $1008
  auto core = coreWith({0x86, 0x0F, 0xB7, 0x10, 0x07, 0xB7, 0x10, 0x09, 0x86, 0xFF, 0xB7, 0x10, 0x03,
                        0xB7, 0x10, 0x08, 0xF6, 0x10, 0x03, 0xB6, 0x10, 0x08},
                       setup);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "B"), 0xAFu);  // outputs 0-3 high, inputs 4-7 from the pins
  EXPECT_EQ(test::registerValue(*core, "A"), 0x3Fu);  // six pins only
  EXPECT_EQ(core->portValues().at("PORTC"), 0x0Fu);
  EXPECT_EQ(core->portValues().at("PORTD"), 0x0Fu);
}

TEST(Hc11Ports, PortEReadsItsInputsAndIgnoresWrites) {
  MachineSetup setup;
  setup.inputs["PORTE"] = 0x5A;
  // CLR $100A; LDAA $100A
  auto core = coreWith({0x7F, 0x10, 0x0A, 0xB6, 0x10, 0x0A}, setup);
  ASSERT_TRUE(core->step() && core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "A"), 0x5Au);
  EXPECT_TRUE(core->portChanges().empty());
}

TEST(Hc11Block, UnmodelledRegistersStopTheRunUnlessMappedPlain) {
  const struct {
    std::vector<uint8_t> code;
    const char* message;
  } cases[] = {
      {{0xB6, 0x10, 0x2C}, "unmodelled register SCCR1 at 0x102C"},   // LDAA $102C
      {{0xF7, 0x10, 0x39}, "unmodelled register OPTION at 0x1039"},  // STAB $1039
      {{0xFC, 0x10, 0x0E}, "unmodelled register TCNT at 0x100E"},    // LDD $100E
      {{0x7C, 0x10, 0x01}, "unmodelled register reserved at 0x1001"},
  };
  for (const auto& c : cases) {
    auto core = coreWith(c.code);
    EXPECT_FALSE(core->step());
    EXPECT_EQ(core->fault().message, c.message);
    EXPECT_EQ(core->pc(), 0xE000u);
  }
  MachineSetup setup;
  setup.plain.push_back({"memory", 0x102C, 0x102F});
  auto core = coreWith({0x86, 0x33, 0xB7, 0x10, 0x2C, 0xF6, 0x10, 0x2C}, setup);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  EXPECT_EQ(test::registerValue(*core, "B"), 0x33u);
}

TEST(Hc11Block, AFaultingWriteTakesBackWhatTheInstructionDid) {
  // STD $1004: PORTB is written, then PORTCL, which is not modelled.
  auto core = coreWith({0xFD, 0x10, 0x04});
  core->setRegister("D", 0x1234);
  EXPECT_FALSE(core->step());
  EXPECT_EQ(core->fault().message, "unmodelled register PORTCL at 0x1005");
  EXPECT_TRUE(core->portChanges().empty());
  EXPECT_EQ(core->portValues().at("PORTB"), 0u);
  // A push into the register block: TMSK2 is the first byte written.
  auto pushing = coreWith({0x3C});
  pushing->setRegister("SP", 0x1024);
  pushing->setRegister("IX", 0xABCD);
  EXPECT_FALSE(pushing->step());
  EXPECT_EQ(pushing->fault().message, "unmodelled register TMSK2 at 0x1024");
  EXPECT_EQ(test::registerValue(*pushing, "SP"), 0x1024u);
}

TEST(Hc11Block, AFaultLaterInTheInstructionRestoresMemory) {
  // PSHY just above the block writes RAM at $1040, then CONFIG at $103F.
  auto core = coreWith({0x18, 0x3C});
  core->setRegister("SP", 0x1040);
  core->setRegister("IY", 0x1234);
  core->poke(0, 0x1040, 0x99);
  EXPECT_FALSE(core->step());
  EXPECT_EQ(core->fault().message, "unmodelled register CONFIG at 0x103F");
  EXPECT_EQ(core->peek(0, 0x1040), 0x99u);
  EXPECT_EQ(test::registerValue(*core, "SP"), 0x1040u);
}

TEST(Hc11Block, InitMovesTheBlockOnceWithinSixtyFourCycles) {
  // LDAA #$02; STAA $103D (INIT: registers at $2000); LDAA #$40; STAA $2000;
  // STAA $1000 (now plain memory)
  auto core = coreWith({0x86, 0x02, 0xB7, 0x10, 0x3D, 0x86, 0x40, 0xB7, 0x20, 0x00, 0xB7, 0x10, 0x00});
  core->reset();
  core->setPc(0xE000);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  ASSERT_EQ(core->portChanges().size(), 1u);
  EXPECT_EQ(core->portChanges()[0].value, 0x40u);
  EXPECT_EQ(core->peek(0, 0x1000), 0x40u);

  // Late: after 64 cycles the write is ignored, as on the chip.
  auto late = coreWith({0x86, 0x02, 0xB7, 0x10, 0x3D, 0xB6, 0x10, 0x3D});
  late->reset();
  late->setPc(0xE000);
  for (int i = 0; i < 33; ++i) {
    late->setPc(0xE000);
    ASSERT_TRUE(late->step());  // LDAA #$02, 2 cycles each
  }
  ASSERT_TRUE(late->step() && late->step()) << late->fault().message;
  EXPECT_EQ(test::registerValue(*late, "A"), 0x01u);  // INIT kept its reset value
}

TEST(Hc11Block, ExecutingBlinkerInstructionsLogsTheBitWithItsCycle) {
  // LDX #$1000; BSET $00,X $40; BCLR $00,X $40
  auto core = coreWith({0xCE, 0x10, 0x00, 0x1C, 0x00, 0x40, 0x1D, 0x00, 0x40});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(core->step());
  const std::vector<PortChange>& changes = core->portChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].cycle, 10u);  // LDX 3 + BSET 7
  EXPECT_EQ(changes[0].value, 0x40u);
  EXPECT_EQ(changes[1].cycle, 17u);
  EXPECT_EQ(changes[1].value, 0x00u);
}

TEST(Hc11Ports, AnAddressNamedAsAPortLogsItsChanges) {
  MachineSetup setup;
  setup.ports.push_back({"LATCH", "memory", 0x6000});
  // LDAA #$01; STAA $6000; STAA $6000 (no change); CLR $6000
  auto core = coreWith({0x86, 0x01, 0xB7, 0x60, 0x00, 0xB7, 0x60, 0x00, 0x7F, 0x60, 0x00}, setup);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(core->step()) << core->fault().message;
  const std::vector<PortChange>& changes = core->portChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].port, "LATCH");
  EXPECT_EQ(changes[0].cycle, 6u);
  EXPECT_EQ(changes[0].value, 0x01u);
  EXPECT_EQ(changes[1].cycle, 16u);  // + STAA 4 + CLR ext 6
  EXPECT_EQ(changes[1].value, 0x00u);
  EXPECT_EQ(core->portValues().at("LATCH"), 0u);
}

TEST(Hc11Load, RefusesDataBeyondSixtyFourKilobytes) {
  auto core = makeHc11Core({});
  plugin::MemoryImage image;
  image.appendData(0xFFFF, std::vector<uint8_t>{1, 2});
  std::string error;
  EXPECT_FALSE(core->load(image, error));
  EXPECT_NE(error.find("0xFFFF"), std::string::npos) << error;
}

}  // namespace
}  // namespace zede::sim
