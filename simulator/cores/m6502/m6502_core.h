#pragma once
// The NMOS 6502 as MOS Technology documents it: 64 KiB of memory in which
// the board's I/O registers are addresses named in the machine setup.
#include <memory>

#include "core.h"

namespace zede::sim {

std::unique_ptr<Core> make6502Core(const MachineSetup& setup);

}  // namespace zede::sim
