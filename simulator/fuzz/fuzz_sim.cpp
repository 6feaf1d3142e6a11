// The simulator's inputs: the first byte picks a registered core (unless
// the target is built for one, ZEDE_FUZZ_CPU) and the way the rest is
// taken, as an object file through the readers or as raw code. Whatever it
// holds, the run ends (fault, stop condition or cycle limit) without a
// crash, an overrun or undefined behaviour; a faulted instruction leaves the
// state as it found it; and a run in batches stops exactly where a run of
// single steps does, with the same state and the same port log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core_registry.h"
#include "image_loading.h"
#include "runner.h"

namespace {

using namespace zede;

constexpr uint64_t kCycleLimit = 20000;
constexpr uint64_t kStepLimit = 20000;

const sim::CoreEntry& pickCore(uint8_t byte) {
#ifdef ZEDE_FUZZ_CPU
  (void)byte;
  return *sim::findCore(ZEDE_FUZZ_CPU);
#else
  const auto& cores = sim::registeredCores();
  return cores[byte % cores.size()];
#endif
}

// The machine around the chip from the first bytes: undocumented opcodes, a
// stretch of one of its spaces as plain memory, a named port and what every
// port reads on its inputs.
sim::MachineSetup setupFrom(const sim::CoreEntry& entry, const uint8_t* data, size_t size) {
  sim::MachineSetup setup;
  if (size < 5) return setup;
  setup.undocumented = data[0] & 0x80;
  const auto chip = entry.make({});
  const std::vector<sim::SpaceInfo> spaces = chip->spaces();
  if (data[0] & 0x40) {
    const sim::SpaceInfo& space = spaces[data[4] % spaces.size()];
    const uint32_t from = (uint32_t(data[1]) << 8 | data[2]) % space.size;
    setup.plain.push_back({space.name, from, from + (data[3] & 0x3F)});
    setup.ports.push_back({"P", spaces[0].name, uint32_t(data[3]) << 8});
  }
  for (const auto& port : chip->portValues()) setup.inputs[port.first] = data[4];
  setup.inputs["P"] = data[4];
  return setup;
}

// Stop conditions from the input, the cycle and step limits always among
// them so that every run ends.
sim::StopConditions stopFrom(const uint8_t* data, size_t size) {
  sim::StopConditions stop;
  stop.cycles = kCycleLimit;
  stop.steps = kStepLimit;
  if (size < 10) return stop;
  if (data[5] & 1) stop.until = uint32_t(data[6]) << 4;
  if (data[5] & 2) stop.breakpoints.push_back(uint32_t(data[7]) << 2);
  if (data[5] & 4) stop.breakpoints.push_back(uint32_t(data[8]));
  if (data[5] & 8) stop.cycles = data[9] * 37u;
  if (data[5] & 16) stop.steps = data[9] * 11u;
  return stop;
}

// What a run is, told one instruction at a time: the reference the batches
// must meet.
sim::RunOutcome runBySteps(sim::Core& core, const sim::StopConditions& stop) {
  sim::RunOutcome outcome;
  const uint64_t cycleLimit = stop.cycles.value_or(std::numeric_limits<uint64_t>::max());
  const uint64_t stepLimit = stop.steps.value_or(std::numeric_limits<uint64_t>::max());
  for (;;) {
    const uint32_t pc = core.pc();
    if (stop.until && pc == *stop.until) return outcome.reason = sim::StopReason::Until, outcome;
    if (outcome.steps > 0)
      for (uint32_t at : stop.breakpoints)
        if (pc == at) return outcome.reason = sim::StopReason::Breakpoint, outcome;
    if (core.cycles() >= cycleLimit) return outcome.reason = sim::StopReason::Cycles, outcome;
    if (outcome.steps >= stepLimit) return outcome.reason = sim::StopReason::Steps, outcome;
    if (core.disassemble(pc).text.empty()) abort();
    if (!core.step()) return outcome.reason = sim::StopReason::Fault, outcome;
    ++outcome.steps;
  }
}

bool sameState(const sim::Core& a, const sim::Core& b) {
  const auto ra = a.registers(), rb = b.registers();
  if (a.pc() != b.pc() || a.cycles() != b.cycles() || ra.size() != rb.size()) return false;
  for (size_t i = 0; i < ra.size(); ++i)
    if (ra[i].value != rb[i].value) return false;
  const auto& pa = a.portChanges();
  const auto& pb = b.portChanges();
  if (pa.size() != pb.size()) return false;
  for (size_t i = 0; i < pa.size(); ++i)
    if (pa[i].cycle != pb[i].cycle || pa[i].port != pb[i].port || pa[i].value != pb[i].value) return false;
  const auto spaces = a.spaces();
  for (unsigned s = 0; s < spaces.size(); ++s)
    for (uint32_t address = 0; address < spaces[s].size; ++address)
      if (a.peek(s, address) != b.peek(s, address)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const sim::CoreEntry& entry = pickCore(data[0]);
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
  const sim::MachineSetup setup = setupFrom(entry, data, size);
  auto core = entry.make(setup);
  if (!sim::loadProgram(*core, entry, image, std::nullopt, error)) {
    if (error.empty()) abort();
    return 0;
  }
  auto reference = entry.make(setup);
  if (!sim::loadProgram(*reference, entry, image, std::nullopt, error)) abort();

  // Raw code runs from where it lies, whatever the vector says.
  if (!asObject) core->setPc(0), reference->setPc(0);
  const sim::StopConditions stop = stopFrom(data, size);
  const sim::RunOutcome outcome = sim::run(*core, stop, nullptr, nullptr);
  const sim::RunOutcome expected = runBySteps(*reference, stop);
  if (outcome.reason != expected.reason || outcome.steps != expected.steps || !sameState(*core, *reference)) abort();

  if (outcome.reason == sim::StopReason::Fault) {
    // A faulted step must leave the PC on the faulting instruction.
    if (core->pc() != core->fault().address || core->fault().message.empty()) abort();
    const auto before = core->registers();
    const uint64_t cycles = core->cycles();
    if (core->step()) abort();
    if (core->registers().size() != before.size() || core->cycles() != cycles) abort();
    for (size_t i = 0; i < before.size(); ++i)
      if (core->registers()[i].value != before[i].value) abort();
  }
  if (core->cycles() > kCycleLimit + 1000) abort();  // one instruction past the limit at most
  for (const sim::Register& r : core->registers())
    if (r.bits < 32 && r.value >> r.bits) abort();
  core->disassemble(core->pc());
  return 0;
}
