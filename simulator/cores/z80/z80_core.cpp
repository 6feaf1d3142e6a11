/*
 * Sets up the machine around the processor: port names, preset input values, cleared memory and
 * the register state after a reset. Inputs are found by port name, so the naming has to come first
 * in the constructor. reset() leaves memory and inputs as they are, so a loaded program survives
 * it.
 */
#include "z80_core.h"

#include <cstdio>

#include "flat_memory_load.h"
#include "memory_image.h"
#include "z80_cpu.h"
#include "z80_disassembler.h"

namespace zede::sim {
namespace z80 {

Z80Core::Z80Core(const MachineSetup& setup) : undocumented_(setup.undocumented) {
  for (const NamedPort& named : setup.ports) {
    if (named.space == "io" && named.address <= 0xFF) ports_[named.address].name = named.name;
  }
  // A port without a name gets two default names: outputs are reported as "OUT 0x05", while its
  // input is looked up as "IN 0x05". A named port uses its one name for both.
  for (unsigned n = 0; n < 256; ++n) {
    if (ports_[n].name.empty()) {
      char name[16];
      std::snprintf(name, sizeof name, "OUT 0x%02X", n);
      ports_[n].name = name;
      std::snprintf(name, sizeof name, "IN 0x%02X", n);
      auto input = setup.inputs.find(name);
      if (input != setup.inputs.end()) inputs_[n] = uint8_t(input->second);
    } else {
      auto input = setup.inputs.find(ports_[n].name);
      if (input != setup.inputs.end()) inputs_[n] = uint8_t(input->second);
    }
  }
  memory_.fill(0);
  reset();
}

bool Z80Core::load(const plugin::MemoryImage& image, std::string& error) {
  return loadIntoFlatMemory(image, memory_, "Z80", error);
}

void Z80Core::reset() {
  r_.fill(0xFF);
  alt_.fill(0xFF);
  sp_ = 0xFFFF;
  pc_ = 0;
  i_ = rr_ = 0;
  iff1_ = iff2_ = false;
  im_ = 0;
  cycles_ = 0;
  changes_.clear();
  for (Port& port : ports_) {
    port.output = 0;
    port.written = false;
  }
  fault_ = Fault();
}

Disassembly Z80Core::disassemble(uint32_t address) const {
  uint8_t bytes[4];
  // The cast wraps the address, so an instruction at 0xFFFF continues at 0x0000.
  for (unsigned i = 0; i < 4; ++i) bytes[i] = memory_[uint16_t(address + i)];
  return z80::disassemble(bytes, uint16_t(address));
}

std::map<std::string, uint32_t> Z80Core::portValues() const {
  std::map<std::string, uint32_t> values;
  for (const Port& port : ports_)
    if (port.written) values[port.name] = port.output;
  return values;
}

}  // namespace z80

std::unique_ptr<Core> makeZ80Core(const MachineSetup& setup) { return std::make_unique<z80::Z80Core>(setup); }

}  // namespace zede::sim
