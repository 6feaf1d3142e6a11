#include "core_registry.h"

#include <cctype>

namespace zede::sim {

// One declaration and one row per core this build links (written by CMake
// from the core libraries it found).
#include "registered_cores.inc"

namespace {

// What the processors' manuals say of their reset, by name; a core not in
// this table starts at the address its reset() gives.
struct ResetFacts {
  const char* name;
  uint32_t vector;
};
constexpr ResetFacts kResetVectors[] = {{"HC11", 0xFFFE}, {"6502", 0xFFFC}};

bool sameName(const std::string& left, const char* right) {
  size_t i = 0;
  for (; i < left.size() && right[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(left[i])) != std::toupper(static_cast<unsigned char>(right[i])))
      return false;
  return i == left.size() && !right[i];
}

std::vector<CoreEntry> makeTable() {
  std::vector<CoreEntry> table;
  for (const RegisteredCore& core : kRegisteredCores) {
    CoreEntry entry{core.name, core.make, std::nullopt};
    for (const ResetFacts& facts : kResetVectors)
      if (sameName(core.name, facts.name)) entry.resetVector = facts.vector;
    table.push_back(entry);
  }
  return table;
}

const std::vector<CoreEntry> kTable = makeTable();

}  // namespace

const std::vector<CoreEntry>& registeredCores() { return kTable; }

const CoreEntry* findCore(const std::string& name) {
  for (const CoreEntry& entry : kTable)
    if (sameName(name, entry.name)) return &entry;
  return nullptr;
}

std::string registeredCoreNames() {
  std::string names;
  for (const CoreEntry& entry : kTable) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

}  // namespace zede::sim
