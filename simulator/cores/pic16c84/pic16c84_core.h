#pragma once
// The Microchip PIC16C84: 1K words of program memory, the banked file
// registers, W and the eight-level hardware stack.
#include <memory>

#include "core.h"

namespace zede::sim {

// Spaces: "program" (14-bit words) and "file" (0x00-0xFF: bank 0, then bank
// 1 as RP0 or FSR bit 7 reaches it).
std::unique_ptr<Core> makePic16c84Core(const MachineSetup& setup);

}  // namespace zede::sim
