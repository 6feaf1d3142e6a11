// The bundled Z80 blinker, assembled by our own assembler, run on the core.
#include <gtest/gtest.h>

#include "core_test_helpers.h"
#include "core_test_support.h"
#include "z80_core.h"

namespace zede::sim {
namespace {

TEST(Z80Example, BlinkerTogglesLatchBitZero) {
  plugin::MemoryImage image;
  std::string error;
  ASSERT_TRUE(test::assembleExample("z80-blink.asm", image, error)) << error;
  auto core = makeZ80Core({});
  ASSERT_TRUE(core->load(image, error)) << error;
  core->reset();
  ASSERT_TRUE(test::stepUntilPortChanges(*core, 5, 6'000'000));

  // From one OUT to the next: CALL 17, the delay, JR 12, XOR n 7, OUT 11.
  // The delay: PUSH AF 11, LD BC,nn 10, 38462 turns of DEC BC 6, LD A,B 4,
  // OR C 4, JR NZ 12 (7 the last time), POP AF 10, RET 10.
  const uint64_t delay = 11 + 10 + 38462 * (6 + 4 + 4 + 12) - 5 + 10 + 10;
  const uint64_t halfPeriod = 17 + delay + 12 + 7 + 11;
  ASSERT_EQ(halfPeriod, 1000095u);  // 250.02 ms at 4 MHz
  const auto& changes = core->portChanges();
  test::expectToggling(changes, "OUT 0x00", 1, 0, halfPeriod);
  // DI 4, LD SP,nn 10, XOR A 4, XOR n 7, then OUT's last T-state.
  EXPECT_EQ(changes[0].cycle, uint64_t(4 + 10 + 4 + 7 + 11 - 1));
}

}  // namespace
}  // namespace zede::sim
