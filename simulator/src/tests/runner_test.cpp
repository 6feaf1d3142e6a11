// The stop conditions and the trace, on a small HC11 program.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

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
std::unique_ptr<Core> hc11Running(const std::vector<uint8_t>& code) {
  // The program is poked into space 0 and the PC set by hand, so no reset vector or object file is
  // needed. The cycle count starts at 0, which the expected totals rely on.
  auto core = findCore("HC11")->make({});
  for (size_t i = 0; i < code.size(); ++i) core->poke(0, uint32_t(0xE000 + i), code[i]);
  core->setPc(0xE000);
  return core;
}
// The branch offset 0xFD is -3, counted from the next instruction: 0xE005 - 3 = 0xE002, back to
// DECA.
std::unique_ptr<Core> countdown() { return hc11Running({0x86, 0x05, 0x4A, 0x26, 0xFD, 0x01, 0x41}); }
// E000 BRA $E000, 3 cycles, for ever: runs far longer than one batch.
std::unique_ptr<Core> endlessLoop() { return hc11Running({0x20, 0xFE}); }

// In countdown, LDAA takes 2 cycles and the five turns of DECA and BNE take 5 each, so 0xE005 is
// reached after 1 + 10 = 11 steps and 2 + 25 = 27 cycles. The NOP makes that 12 and 29, and the
// undefined opcode then faults without being counted. An until address holds even before the first
// instruction, while a breakpoint there is ignored until the program comes back to it.
TEST(Runner, StopsAtTheFirstConditionThatHolds) {
  const struct {
    const char* what;
    std::unique_ptr<Core> (*machine)();
    StopConditions stop;
    StopReason reason;
    uint64_t steps;
    uint32_t pc;
    uint64_t cycles;
  } cases[] = {
      {"until", countdown, {0xE005, std::nullopt, std::nullopt, {}}, StopReason::Until, 11, 0xE005, 27},
      {"until where it starts", countdown, {0xE000, std::nullopt, std::nullopt, {}}, StopReason::Until, 0, 0xE000, 0},
      {"cycles, at the first instruction boundary past them", countdown, {std::nullopt, 6, std::nullopt, {}}, StopReason::Cycles, 3, 0xE002, 7},
      {"steps", countdown, {std::nullopt, std::nullopt, 4, {}}, StopReason::Steps, 4, 0xE003, 9},
      {"breakpoint, met again in the loop", countdown, {std::nullopt, std::nullopt, std::nullopt, {0xE002}}, StopReason::Breakpoint, 1, 0xE002, 2},
      {"breakpoint where the run begins is passed once", countdown, {std::nullopt, std::nullopt, std::nullopt, {0xE000, 0xE005}}, StopReason::Breakpoint, 11, 0xE005, 27},
      {"fault", countdown, {std::nullopt, 1000, std::nullopt, {}}, StopReason::Fault, 12, 0xE006, 29},
      {"until and a breakpoint at one address: until", countdown, {0xE005, std::nullopt, std::nullopt, {0xE005}}, StopReason::Until, 11, 0xE005, 27},
      {"until past every PC never holds", countdown, {0x10000, std::nullopt, std::nullopt, {0xFFFFFFFF}}, StopReason::Fault, 12, 0xE006, 29},
      // Millions of instructions: the limits hold exactly across batches.
      {"many steps", endlessLoop, {std::nullopt, std::nullopt, 2500001, {}}, StopReason::Steps, 2500001, 0xE000, 7500003},
      {"many cycles: the first boundary at or past them", endlessLoop, {std::nullopt, 7000001, std::nullopt, {}}, StopReason::Cycles, 2333334, 0xE000, 7000002},
      {"many cycles, on a boundary", endlessLoop, {std::nullopt, 6000000, std::nullopt, {}}, StopReason::Cycles, 2000000, 0xE000, 6000000},
      {"the breakpoint it starts on, met again", endlessLoop, {std::nullopt, std::nullopt, 5000000, {0xE000}}, StopReason::Breakpoint, 1, 0xE000, 3},
  };
  // For the endless loop the totals are multiples of 3: a limit of 7000001 cycles falls inside an
  // instruction, so the run ends at 2333334 * 3 = 7000002, while 6000000 is a boundary and is met
  // exactly.
  for (const auto& c : cases) {
    auto core = c.machine();
    const RunOutcome outcome = run(*core, c.stop, nullptr, nullptr);
    EXPECT_EQ(outcome.reason, c.reason) << c.what;
    EXPECT_EQ(outcome.steps, c.steps) << c.what;
    EXPECT_EQ(core->pc(), c.pc) << c.what;
    EXPECT_EQ(core->cycles(), c.cycles) << c.what;
  }
}

TEST(Runner, AnInterruptDuringALongRunStopsIt) {
  auto core = endlessLoop();
  // The flag is shared between two threads, so it has to be atomic. It also outlives the thread,
  // which holds it by reference.
  std::atomic<bool> interrupt{false};
  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    interrupt = true;
  });
  StopConditions stop;
  stop.steps = uint64_t(1) << 40;  // hours: only the interrupt ends it in time
  const RunOutcome outcome = run(*core, stop, &interrupt, nullptr);
  // The thread must be joined before any return from the test, as destroying a joinable
  // std::thread ends the whole process.
  user.join();
  EXPECT_EQ(outcome.reason, StopReason::Interrupted);
  EXPECT_GT(outcome.steps, 0u);
  // Each BRA costs 3 cycles, so this holds only if the reported steps match what the core really
  // executed, wherever the interrupt fell.
  EXPECT_EQ(core->cycles(), outcome.steps * 3);
}

TEST(AddressSet, NearAndFarAddresses) {
  const AddressSet set({0, 0x1234, 0xFFFF, 0x10000, 0xFFFFFFFF});
  for (uint32_t in : {0u, 0x1234u, 0xFFFFu, 0x10000u, 0xFFFFFFFFu}) EXPECT_TRUE(set.contains(in)) << in;
  for (uint32_t out : {1u, 0x1233u, 0x1235u, 0xFFFEu, 0x10001u, 0xFFFFFFFEu}) EXPECT_FALSE(set.contains(out)) << out;
  EXPECT_TRUE(AddressSet().empty());
  // 0x10000 has the same low 16 bits as 0, so a lookup that dropped the upper bits would wrongly
  // find it.
  EXPECT_FALSE(AddressSet({0x10000}).contains(0));
}

TEST(Runner, AnInterruptStopsBeforeTheNextInstruction) {
  auto core = countdown();
  // The flag is already set when the run begins, so it must be looked at before the first step.
  // With empty stop conditions the program would otherwise run on to its fault.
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
  // The number in front is the cycle at which the instruction began, not ended. BNE changes
  // nothing but the PC, which is not listed, so its line stops after the text. The results 5, 4
  // and 3 are neither zero nor negative, so no CCR change appears either.
  EXPECT_EQ(out.str(),
            "         0  E000  86 05         LDAA #$05              A=05\n"
            "         2  E002  4A            DECA                   A=04\n"
            "         4  E003  26 FD         BNE $E002\n"
            "         7  E002  4A            DECA                   A=03\n");
}

}  // namespace
}  // namespace zede::sim
