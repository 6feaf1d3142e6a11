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

// Runs the instruction at `at`; false, with its fault in `fault`, when one
// of its accesses threw.
template <class Instruction>
bool executeOrFault(Instruction&& instruction, uint32_t at, Fault& fault) {
  try {
    instruction();
  } catch (const AccessFault& thrown) {
    fault = {thrown.message, at};
    return false;
  }
  return true;
}

}  // namespace zede::sim
