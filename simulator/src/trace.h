#pragma once
// One line per instruction: the cycle it began at, its address, its bytes,
// the instruction as the manufacturer writes it, and the registers it
// changed with their new values.
#include <ostream>
#include <string>
#include <vector>

#include "core.h"

namespace zede::sim {

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  void before(const Core& core);
  void after(const Core& core);

 private:
  std::ostream& out_;
  uint64_t cycle_ = 0;
  uint32_t address_ = 0;
  Disassembly instruction_;
  std::vector<Register> registers_;
};

// The line for one instruction, given the state around it; the trace and
// its tests share it.
std::string traceLine(const Core& core, uint64_t cycle, uint32_t address, const Disassembly& instruction,
                      const std::vector<Register>& before, const std::vector<Register>& after);

}  // namespace zede::sim
