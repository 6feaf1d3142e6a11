#pragma once
// The Intel 8051: the whole 64 KiB code space, 128 bytes of
// internal RAM, the special function registers and 64 KiB of external RAM.
#include <memory>

#include "core.h"

namespace zede::sim {

// Spaces: "code" and "xram" (64 KiB each), "iram" (0x00-0x7F) and "sfr"
// (addressed 0x80-0xFF as the instructions address it; below 0x80 it reads 0).
std::unique_ptr<Core> make8051Core(const MachineSetup& setup);

}  // namespace zede::sim
