#pragma once
// Runs a core until one of the user's stop conditions holds, the program
// faults, or the user interrupts it.
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "core.h"

namespace zede::sim {

class TraceWriter;

struct StopConditions {
  std::optional<uint32_t> until;       // the PC reaches this address
  std::optional<uint64_t> cycles;      // the cycle count reaches this
  std::optional<uint64_t> steps;       // this many instructions ran
  std::vector<uint32_t> breakpoints;   // the PC reaches one (not where the run begins)
};

enum class StopReason { Until, Cycles, Steps, Breakpoint, Fault, Interrupted };

struct RunOutcome {
  StopReason reason = StopReason::Cycles;
  uint64_t steps = 0;
};

// `interrupt`, when given, is polled before every instruction: a Ctrl+C
// handler sets it. `trace`, when given, receives every instruction run.
RunOutcome run(Core& core, const StopConditions& stop, const std::atomic<bool>* interrupt,
               TraceWriter* trace);

// "address reached", "cycle limit reached", ...
const char* describe(StopReason reason);

}  // namespace zede::sim
