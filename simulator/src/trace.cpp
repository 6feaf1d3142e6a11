/*
 * Builds the instruction trace from two looks at the core. TraceWriter::before keeps the cycle,
 * address, disassembly and registers ahead of a step, and TraceWriter::after hands them to
 * traceLine together with the registers as they are now. The calls must therefore come in pairs
 * around one step, as after relies on what before stored.
 */
#include "trace.h"

#include <algorithm>
#include <cstdio>

#include "number_text.h"

namespace zede::sim {

std::string traceLine(const Core& core, uint64_t cycle, uint32_t address, const Disassembly& instruction,
                      const std::vector<Register>& before, const std::vector<Register>& after) {
  const std::vector<SpaceInfo> spaces = core.spaces();
  const SpaceInfo& code = spaces.at(core.codeSpace());
  // The highest address sets the width: a space of 0x10000 units ends at FFFF and needs 4 digits,
  // which is also the minimum.
  const int addressDigits = std::max(4, hexDigitsFor(code.size - 1));
  char head[64];
  snprintf(head, sizeof head, "%10llu  %0*X  ", static_cast<unsigned long long>(cycle), addressDigits, address);
  std::string line = head;

  std::string bytes;
  for (uint32_t i = 0; i < instruction.length; ++i) {
    if (i) bytes += ' ';
    // An instruction that runs over the end of the code space continues at address 0.
    bytes += unitText(core.peek(core.codeSpace(), (address + i) % code.size), code.unitBits);
  }
  const size_t bytesColumn = code.unitBits > 8 ? 15 : 12;
  // Taking the larger size pads short text but never cuts long text, which pushes the later
  // columns right instead.
  bytes.resize(std::max(bytes.size(), bytesColumn), ' ');
  std::string text = instruction.text;
  text.resize(std::max<size_t>(text.size(), 22), ' ');
  line += bytes + "  " + text;

  std::string changes;
  for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
    // The two lists are compared by index, so the core must give its registers in the same order
    // both times. The PC is left out because it moves with nearly every instruction.
    if (after[i].name == "PC" || after[i].value == before[i].value) continue;
    changes += ' ' + after[i].name + '=' + unitText(after[i].value, after[i].bits);
  }
  line += changes;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void TraceWriter::before(const Core& core) {
  cycle_ = core.cycles();
  address_ = core.pc();
  // Disassembled before the step, since the instruction may overwrite its own bytes.
  instruction_ = core.disassemble(address_);
  registers_ = core.registers();
}

void TraceWriter::after(const Core& core) {
  out_ << traceLine(core, cycle_, address_, instruction_, registers_, core.registers()) << '\n';
}

}  // namespace zede::sim
