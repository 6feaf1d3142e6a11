// The bundled 6502 blinker, assembled by our own assembler, run on the core.
#include <gtest/gtest.h>

#include "core_test_helpers.h"
#include "core_test_support.h"
#include "m6502_core.h"

namespace zede::sim {
namespace {

TEST(M6502Example, BlinkerTogglesPortBBitZero) {
  plugin::MemoryImage image;
  std::string error;
  ASSERT_TRUE(test::assembleExample("6502-blink.asm", image, error)) << error;
  MachineSetup setup;
  setup.ports = {{"ORB", "memory", 0x6000}};
  auto core = make6502Core(setup);
  ASSERT_TRUE(core->load(image, error)) << error;
  core->reset();
  EXPECT_EQ(core->pc(), 0x8000u);
  ASSERT_TRUE(test::stepUntilPortChanges(*core, 5, 2'000'000));

  // From one store to port B to the next: LDA zp 3, EOR # 2, STA zp 3,
  // STA abs 4, JSR 6, the delay, JMP 3. The delay: LDX # 2, LDY # 2, 89
  // outer turns of 256 inner turns of NOP NOP NOP DEY BNE (2+2+2+2+3, the
  // last BNE falling through in 2), DEX 2 and BNE 3 (2 the last time), RTS 6.
  const uint64_t delay = 2 + 2 + 89 * (256 * 11 - 1 + 2 + 3) - 1 + 6;
  const uint64_t halfPeriod = 3 + 2 + 3 + 4 + 6 + delay + 3;
  ASSERT_EQ(halfPeriod, 251010u);
  const auto& changes = core->portChanges();
  test::expectToggling(changes, "ORB", 1, 0, halfPeriod);
  // SEI CLD LDX TXS LDA STA(DDRB) LDA STA, then the first pass to STA ORB.
  EXPECT_EQ(changes[0].cycle, uint64_t(2 + 2 + 2 + 2 + 2 + 4 + 2 + 3 + 3 + 2 + 3 + 4 - 1));
}

}  // namespace
}  // namespace zede::sim
