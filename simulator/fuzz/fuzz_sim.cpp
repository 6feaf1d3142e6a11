// The simulator's inputs: the first byte picks a registered core and the
// way the rest is taken, as an object file through the readers or as raw
// code. Whatever it holds, the run ends (fault or cycle limit) without a
// crash, an overrun or undefined behaviour, and a faulted instruction
// leaves the state as it found it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core_registry.h"
#include "image_loading.h"
#include "runner.h"

namespace {

constexpr uint64_t kCycleLimit = 20000;
constexpr uint64_t kStepLimit = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede;
  if (size < 2) return 0;
  const auto& cores = sim::registeredCores();
  const sim::CoreEntry& entry = cores[data[0] % cores.size()];
  const bool asObject = data[1] & 1;
  data += 2;
  size -= 2;

  plugin::MemoryImage image;
  std::string error;
  if (asObject) {
    if (!sim::readObject(data, size, std::nullopt, image, error)) return 0;
  } else {
    image.appendData(0, data, size);
  }
  // The machine around the chip from the first bytes too: undocumented
  // opcodes, a stretch of plain memory and a named port.
  sim::MachineSetup setup;
  if (size >= 4) {
    setup.undocumented = data[0] & 0x80;
    if (data[0] & 0x40) {
      const uint32_t from = uint32_t(data[1]) << 8 | data[2];
      setup.plain.push_back({"memory", from, from + (data[3] & 0x3F)});
      setup.ports.push_back({"P", "memory", uint32_t(data[3]) << 8});
    }
  }
  auto core = entry.make(setup);
  if (!sim::loadProgram(*core, entry, image, std::nullopt, error)) return 0;

  // Raw code runs from where it lies, whatever the vector says.
  if (!asObject) core->setPc(0);
  sim::StopConditions stop;
  stop.cycles = kCycleLimit;
  stop.steps = kStepLimit;
  const sim::RunOutcome outcome = sim::run(*core, stop, nullptr, nullptr);
  if (outcome.reason == sim::StopReason::Fault) {
    // A faulted step must leave the PC on the faulting instruction.
    if (core->pc() != core->fault().address) abort();
    const auto before = core->registers();
    if (core->step()) abort();
    if (core->registers().size() != before.size()) abort();
    for (size_t i = 0; i < before.size(); ++i)
      if (core->registers()[i].value != before[i].value) abort();
  }
  if (core->cycles() > kCycleLimit + 1000) abort();  // one instruction past the limit at most
  core->disassemble(core->pc());
  return 0;
}
