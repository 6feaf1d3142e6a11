#pragma once
// The processors this build can simulate, by the name the user gives on
// the command line ("HC11", "z80": case does not matter).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core.h"

namespace zede::sim {

using CoreFactory = std::unique_ptr<Core> (*)(const MachineSetup&);

struct CoreEntry {
  const char* name;
  CoreFactory make;
  // Where the chip fetches its start address at reset, when it has such a
  // vector: a loaded image that fills it starts there.
  std::optional<uint32_t> resetVector;
};

// The registered cores, in the order of the table.
const std::vector<CoreEntry>& registeredCores();
const CoreEntry* findCore(const std::string& name);
// "HC11, 6502, ..." for messages and --help.
std::string registeredCoreNames();

}  // namespace zede::sim
