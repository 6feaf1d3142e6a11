#pragma once
// The Zilog Z80: 64 KiB of memory and the 256 ports of its I/O space.
#include <memory>

#include "core.h"

namespace zede::sim {

std::unique_ptr<Core> makeZ80Core(const MachineSetup& setup);

}  // namespace zede::sim
