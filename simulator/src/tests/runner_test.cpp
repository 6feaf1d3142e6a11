// The stop conditions and the trace, on a small HC11 program.
#include <gtest/gtest.h>

#include <sstream>

#include "core_registry.h"
#include "runner.h"
#include "trace.h"

namespace zede::sim {
namespace {

// E000 LDAA #$05    2 cycles
// E002 DECA         2
// E003 BNE $E002    3
// E005 NOP          2
// E006 FCB $41      undefined
std::unique_ptr<Core> countdown() {
  auto core = findCore("HC11")->make({});
  const uint8_t code[] = {0x86, 0x05, 0x4A, 0x26, 0xFD, 0x01, 0x41};
  for (size_t i = 0; i < sizeof code; ++i) core->poke(0, 0xE000 + i, code[i]);
  core->setPc(0xE000);
  return core;
}

TEST(Runner, StopsAtTheFirstConditionThatHolds) {
  const struct {
    const char* what;
    StopConditions stop;
    StopReason reason;
    uint64_t steps;
    uint32_t pc;
    uint64_t cycles;
  } cases[] = {
      {"until", {0xE005, std::nullopt, std::nullopt, {}}, StopReason::Until, 11, 0xE005, 27},
      {"until where it starts", {0xE000, std::nullopt, std::nullopt, {}}, StopReason::Until, 0, 0xE000, 0},
      {"cycles, at the first instruction boundary past them", {std::nullopt, 6, std::nullopt, {}}, StopReason::Cycles, 3, 0xE002, 7},
      {"steps", {std::nullopt, std::nullopt, 4, {}}, StopReason::Steps, 4, 0xE003, 9},
      {"breakpoint, met again in the loop", {std::nullopt, std::nullopt, std::nullopt, {0xE002}}, StopReason::Breakpoint, 1, 0xE002, 2},
      {"breakpoint where the run begins is passed once", {std::nullopt, std::nullopt, std::nullopt, {0xE000, 0xE005}}, StopReason::Breakpoint, 11, 0xE005, 27},
      {"fault", {std::nullopt, 1000, std::nullopt, {}}, StopReason::Fault, 12, 0xE006, 29},
  };
  for (const auto& c : cases) {
    auto core = countdown();
    const RunOutcome outcome = run(*core, c.stop, nullptr, nullptr);
    EXPECT_EQ(outcome.reason, c.reason) << c.what;
    EXPECT_EQ(outcome.steps, c.steps) << c.what;
    EXPECT_EQ(core->pc(), c.pc) << c.what;
    EXPECT_EQ(core->cycles(), c.cycles) << c.what;
  }
}

TEST(Runner, AnInterruptStopsBeforeTheNextInstruction) {
  auto core = countdown();
  std::atomic<bool> interrupt{true};
  const RunOutcome outcome = run(*core, {}, &interrupt, nullptr);
  EXPECT_EQ(outcome.reason, StopReason::Interrupted);
  EXPECT_EQ(outcome.steps, 0u);
}

TEST(Trace, OneLinePerInstructionWithWhatItChanged) {
  auto core = countdown();
  std::ostringstream out;
  TraceWriter trace(out);
  StopConditions stop;
  stop.steps = 4;
  run(*core, stop, nullptr, &trace);
  EXPECT_EQ(out.str(),
            "         0  E000  86 05         LDAA #$05              A=05\n"
            "         2  E002  4A            DECA                   A=04\n"
            "         4  E003  26 FD         BNE $E002\n"
            "         7  E002  4A            DECA                   A=03\n");
}

}  // namespace
}  // namespace zede::sim
