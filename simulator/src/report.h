#pragma once
// What a run leaves for the user: why it stopped, the registers, the port
// changes and the memory asked for.
#include <string>
#include <vector>

#include "core.h"
#include "runner.h"

namespace zede::sim {

// "stopped at 0xE00A: address reached, 12 instructions, 1234 cycles", or
// the fault's own line.
std::string stopReport(const Core& core, const RunOutcome& outcome);
// Registers on one line, flags on the next.
std::string registerReport(const Core& core);
// One line per change: cycle, port, value.
std::string portChangeReport(const std::vector<PortChange>& changes);
// "ports: PORTA=0x40 PORTB=0x00" (empty for a core without ports).
std::string portValueReport(const Core& core);

struct DumpRequest {
  unsigned space = 0;
  uint32_t from = 0, to = 0;  // inclusive
};
// "memory:0x0000-0x00FF" (a space of the core, a range in it). False, with
// the reason.
bool parseDumpRequest(const std::string& text, const Core& core, DumpRequest& request, std::string& error);
// Sixteen units a line, each line led by the space and its address.
std::string dumpReport(const Core& core, const DumpRequest& request);

}  // namespace zede::sim
