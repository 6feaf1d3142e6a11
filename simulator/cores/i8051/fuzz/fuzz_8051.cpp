// Random code on the 8051 core: whatever the bytes, each step executes or
// faults with a reason, the state stays inside the chip's spaces, and the
// disassembler and the debugger views read only what is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "i8051_core.h"
#include "memory_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  zede::sim::MachineSetup setup;
  // The first byte maps a range of registers as plain memory; the second
  // and third are what P1 and P3 read from outside.
  if (data[0] & 1) setup.plain.push_back({"sfr", uint32_t(0x80 + (data[0] >> 1)), 0xFF});
  setup.inputs["P1"] = data[1];
  setup.inputs["P3"] = data[2];
  auto core = zede::sim::make8051Core(setup);
  zede::plugin::MemoryImage image;
  image.appendData(0, data + 3, size - 3);
  std::string error;
  if (!core->load(image, error)) return 0;
  core->reset();
  for (unsigned i = 0; i < 4096; ++i) {
    const zede::sim::Disassembly text = core->disassemble(core->pc());
    if (text.length < 1 || text.length > 3 || text.text.empty()) std::abort();
    const uint32_t pc = core->pc();
    const uint64_t cycles = core->cycles();
    if (!core->step()) {
      // A fault leaves the state as before the instruction.
      if (core->pc() != pc || core->cycles() != cycles || core->fault().message.empty()) std::abort();
      break;
    }
  }
  for (const zede::sim::Register& r : core->registers())
    if (r.bits < 32 && r.value >> r.bits) std::abort();
  return 0;
}
