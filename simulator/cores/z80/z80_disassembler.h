#pragma once
// Z80 instructions in Zilog's notation ("LD A,(IX+05H)", "JR NZ,0105H").
#include <cstdint>

#include "core.h"

namespace zede::sim::z80 {

// `bytes` holds the four bytes from `address` on. A prefix the chip would
// run as a NOP, and an ED opcode it does not define, come out as DEFB.
Disassembly disassemble(const uint8_t bytes[4], uint16_t address);

}  // namespace zede::sim::z80
