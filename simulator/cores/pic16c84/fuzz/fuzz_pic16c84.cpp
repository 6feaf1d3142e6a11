// Random code on the PIC16C84 core: whatever the words, each step executes
// or faults with a reason, the state stays inside the chip's spaces, and the
// disassembler and the debugger views read only what is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "memory_image.h"
#include "pic16c84_core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  zede::sim::MachineSetup setup;
  // The first byte maps a range of file registers as plain memory; the
  // second and third are what PORTA and PORTB read on their input pins.
  if (data[0] & 1) setup.plain.push_back({"file", uint32_t(data[0] >> 1), 0xFF});
  setup.inputs["PORTA"] = data[1];
  setup.inputs["PORTB"] = data[2];
  auto core = zede::sim::makePic16c84Core(setup);
  // The rest is an object image as the readers give it: bytes, two a word,
  // anywhere (most of it refused, which must leave the core as it was).
  zede::plugin::MemoryImage image;
  image.appendData(0, data + 3, size - 3);
  std::string error;
  if (!core->load(image, error) && error.empty()) std::abort();
  core->reset();
  for (unsigned i = 0; i < 4096; ++i) {
    if (core->disassemble(core->pc()).text.empty()) std::abort();
    const uint32_t pc = core->pc();
    const uint64_t cycles = core->cycles();
    if (!core->step()) {
      if (core->pc() != pc || core->cycles() != cycles || core->fault().message.empty()) std::abort();
      break;
    }
    if (core->pc() > 0x1FFF) std::abort();
  }
  for (unsigned a = 0; a < 0x100; ++a) (void)core->peek(1, a);
  for (const zede::sim::Register& r : core->registers())
    if (r.bits < 32 && r.value >> r.bits) std::abort();
  return 0;
}
