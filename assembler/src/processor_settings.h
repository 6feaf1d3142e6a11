#pragma once
// The processor description loaded by .PROC and the settings its operand
// programs read: byte order, selection, .PROCVAL values, the relative
// offset and the size of a memory unit.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "processor_description.h"

namespace tarn {

struct ProcessorSettings {
  static constexpr std::size_t kValueSlots = 4;

  std::unique_ptr<ProcessorDescription> description;
  std::string name;  // the file it was loaded from
  std::array<int32_t, kValueSlots> values{};
  unsigned unitBytes = 1;  // of the memory unit, read from the description once
  uint8_t selection = 0;
  // Set by A_RELOFFSET from its statement on. Each pass starts again from
  // the description's own: a change made late in pass 1 must not reach the
  // branches pass 2 meets before it.
  uint8_t relOffset = 0;
  bool msbFirst = true;

  void load(std::unique_ptr<ProcessorDescription> loaded, const std::string& from) {
    description = std::move(loaded);
    name = from;
    unitBytes = description->unitBits() / 8;
    relOffset = description->relOffsetAtLoad();
    msbFirst = description->msbFirstDefault();
    selection = description->defaultSelection();
    defaultValues();
  }
  // Each pass starts with the description's byte order, values and
  // relative offset.
  void startPass() {
    msbFirst = defaultMsbFirst();
    relOffset = description ? description->relOffsetAtLoad() : 0;
    defaultValues();
  }
  bool defaultMsbFirst() const { return description ? description->msbFirstDefault() : true; }
  void select(const SelectionEntry& e) { selection = static_cast<uint8_t>((selection & e.mask) ^ e.xorByte); }

 private:
  void defaultValues() {
    values.fill(0);
    if (!description) return;
    auto entries = description->valueEntries();
    for (std::size_t i = 0; i < entries.size() && i < values.size(); ++i) values[i] = entries[i].defaultValue;
  }
};

}  // namespace tarn
