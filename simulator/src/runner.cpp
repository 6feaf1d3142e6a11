#include "runner.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "trace.h"

namespace zede::sim {
namespace {

// Instructions between two looks at the interrupt flag: a few milliseconds
// at the slowest core, so Ctrl+C still stops at once.
constexpr uint64_t kSlice = uint64_t(1) << 20;

std::vector<uint32_t> stopAddresses(const StopConditions& stop) {
  std::vector<uint32_t> addresses = stop.breakpoints;
  if (stop.until) addresses.push_back(*stop.until);
  return addresses;
}

}  // namespace

// The conditions are asked in one place, before each instruction the core
// is handed; the core stops its batch wherever one of them may hold, so a
// run stops where a loop of single steps would.
RunOutcome run(Core& core, const StopConditions& stop, const std::atomic<bool>* interrupt,
               TraceWriter* trace) {
  const uint64_t cycleLimit = stop.cycles.value_or(std::numeric_limits<uint64_t>::max());
  const uint64_t stepLimit = stop.steps.value_or(std::numeric_limits<uint64_t>::max());
  const AddressSet breakpoints(stop.breakpoints);
  const AddressSet stops(stopAddresses(stop));
  RunOutcome outcome;
  for (;;) {
    if (interrupt && interrupt->load(std::memory_order_relaxed)) return outcome.reason = StopReason::Interrupted, outcome;
    const uint32_t pc = core.pc();
    if (stop.until && pc == *stop.until) return outcome.reason = StopReason::Until, outcome;
    if (outcome.steps > 0 && breakpoints.contains(pc)) return outcome.reason = StopReason::Breakpoint, outcome;
    if (core.cycles() >= cycleLimit) return outcome.reason = StopReason::Cycles, outcome;
    if (outcome.steps >= stepLimit) return outcome.reason = StopReason::Steps, outcome;
    // A trace wants every instruction on its own.
    const Batch batch{trace ? 1 : std::min(stepLimit - outcome.steps, kSlice), cycleLimit, &stops};
    if (trace) trace->before(core);
    const BatchResult done = core.runBatch(batch);
    outcome.steps += done.steps;
    if (done.faulted) return outcome.reason = StopReason::Fault, outcome;
    if (trace) trace->after(core);
  }
}

const char* describe(StopReason reason) {
  switch (reason) {
    case StopReason::Until: return "address reached";
    case StopReason::Cycles: return "cycle limit reached";
    case StopReason::Steps: return "step limit reached";
    case StopReason::Breakpoint: return "breakpoint reached";
    case StopReason::Fault: return "fault";
    case StopReason::Interrupted: return "interrupted";
  }
  return "";
}

}  // namespace zede::sim
