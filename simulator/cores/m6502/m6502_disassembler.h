#pragma once
// 6502 instructions in MOS Technology's notation ("LDA ($12),Y", "BNE $8010").
#include <cstdint>

#include "core.h"

namespace zede::sim::m6502 {

// `bytes` holds the three bytes from `address` on; undefined opcodes come
// out as a data byte, ".BYTE $02".
Disassembly disassemble(const uint8_t bytes[3], uint16_t address);

}  // namespace zede::sim::m6502
