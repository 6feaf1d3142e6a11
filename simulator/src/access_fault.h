#pragma once
// How a core gives up an instruction at an access its model cannot make (an
// unmodelled register, a stack past its levels, an undefined opcode): it
// throws, its step() catches and keeps the message as the Fault. A core
// reads all an instruction needs and makes the one write that can fault
// first, so a fault leaves the state as before the instruction.
#include <string>
#include <utility>

#include "core.h"
#include "number_text.h"

namespace zede::sim {

struct AccessFault {
  std::string message;
};

// Out of line and cold, so that the instructions that may fault carry no
// work with strings on their fast path.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwAccessFault(std::string message) {
  throw AccessFault{std::move(message)};
}

// The loop of runBatch() for a core whose instructions throw: like
// runSteps(), with one try around the whole batch instead of one an
// instruction, so that `execute` (the instruction at the PC) is inlined
// into the loop. A fault keeps the state as before its instruction, so the
// PC is where it lies. A single step is a batch of one.
template <class CoreClass, class Execute>
BatchResult runThrowingSteps(CoreClass& core, const Batch& batch, Fault& fault, Execute&& execute) {
  const uint64_t steps = batch.steps, cycleLimit = batch.cycleLimit;
  const AddressSet* stops = batch.stops && !batch.stops->empty() ? batch.stops : nullptr;
  uint64_t done = 0;
  try {
    while (done < steps) {
      execute();
      ++done;
      if (core.CoreClass::cycles() >= cycleLimit || (stops && stops->contains(core.CoreClass::pc()))) break;
    }
  } catch (const AccessFault& thrown) {
    fault = {thrown.message, core.CoreClass::pc()};
    return {done, true};
  }
  return {done, false};
}

}  // namespace zede::sim
