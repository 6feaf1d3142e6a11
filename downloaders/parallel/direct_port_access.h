#pragma once
// The parallel port through the processor's port input and output
// instructions at the port's base address.
#include <cstdint>
#include <optional>

#include "parallel_port.h"

namespace zede::downloaders {

// The instructions themselves; only some systems let a user program run
// them.
class PortInstructions {
 public:
  virtual ~PortInstructions() = default;
  virtual bool allowed() const = 0;
  virtual void out(uint16_t port, uint8_t value) = 0;
  virtual uint8_t in(uint16_t port) = 0;
};

// LPT1 0x378, LPT2 0x278, LPT3 0x3BC, or the base address itself; nothing
// for any other number.
std::optional<uint16_t> directPortBase(PortChoice port);

// The first non-zero entry of the BIOS table of parallel port base
// addresses, or 0 when the machine has none.
uint16_t firstBiosPortBase(const uint16_t (&table)[4]);

class LptDirectAccess : public ShadowedPortAccess {
 public:
  // A port this variant cannot name reports kPortNotSupported; a system
  // that forbids the instructions reports kDriverNotOpened.
  LptDirectAccess(PortChoice port, PortInstructions& instructions);
  // The port at a base address taken from the BIOS table; base 0 (no port
  // at all) takes every write and reads 0.
  LptDirectAccess(uint16_t base, PortInstructions& instructions);
  PortStatus status() const override { return status_; }

 protected:
  void writeRegister(PortRegister reg, uint8_t value) override;
  uint8_t readRegister(PortRegister reg) override;

 private:
  PortInstructions& instructions_;
  uint16_t base_ = 0;
  PortStatus status_ = PortStatus::kReady;
};

}  // namespace zede::downloaders
