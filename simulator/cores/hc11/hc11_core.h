#pragma once
// The Motorola 68HC11 in single-chip or expanded mode: every documented
// instruction with its flags and E-clock cycles, 64 KiB of memory with the
// register block where INIT puts it, and the parallel ports.
#include <memory>

#include "core.h"

namespace zede::sim {

std::unique_ptr<Core> makeHc11Core(const MachineSetup& setup);

}  // namespace zede::sim
