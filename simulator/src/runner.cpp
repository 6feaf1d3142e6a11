#include "runner.h"

#include <algorithm>
#include <limits>

#include "trace.h"

namespace zede::sim {
namespace {

// Breakpoints are looked up before every instruction: a sorted list, and
// nothing at all to search when there is none.
class Breakpoints {
 public:
  explicit Breakpoints(std::vector<uint32_t> addresses) : sorted_(std::move(addresses)) {
    std::sort(sorted_.begin(), sorted_.end());
  }
  bool any() const { return !sorted_.empty(); }
  bool at(uint32_t address) const { return std::binary_search(sorted_.begin(), sorted_.end(), address); }

 private:
  std::vector<uint32_t> sorted_;
};

}  // namespace

RunOutcome run(Core& core, const StopConditions& stop, const std::atomic<bool>* interrupt,
               TraceWriter* trace) {
  const uint64_t cycleLimit = stop.cycles.value_or(std::numeric_limits<uint64_t>::max());
  const uint64_t stepLimit = stop.steps.value_or(std::numeric_limits<uint64_t>::max());
  const Breakpoints breakpoints(stop.breakpoints);
  RunOutcome outcome;
  for (;;) {
    if (interrupt && interrupt->load(std::memory_order_relaxed)) return outcome.reason = StopReason::Interrupted, outcome;
    const uint32_t pc = core.pc();
    if (stop.until && pc == *stop.until) return outcome.reason = StopReason::Until, outcome;
    if (breakpoints.any() && outcome.steps > 0 && breakpoints.at(pc))
      return outcome.reason = StopReason::Breakpoint, outcome;
    if (core.cycles() >= cycleLimit) return outcome.reason = StopReason::Cycles, outcome;
    if (outcome.steps >= stepLimit) return outcome.reason = StopReason::Steps, outcome;
    if (trace) trace->before(core);
    if (!core.step()) return outcome.reason = StopReason::Fault, outcome;
    ++outcome.steps;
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
