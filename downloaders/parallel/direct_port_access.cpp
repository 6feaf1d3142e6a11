/*
 * Turns a port choice or a BIOS table entry into a base address, then does register access as port
 * instructions at base plus register number. The constructors settle the status once; the register
 * methods check it on each call and do nothing unless it is ready.
 */
#include "direct_port_access.h"

namespace zede::downloaders {

namespace {
constexpr uint16_t kLptBases[] = {0x378, 0x278, 0x3BC};
constexpr int kLowestBaseAddress = 0x100;
constexpr int kHighestPortAddress = 0xFFFF;
}  // namespace

std::optional<uint16_t> directPortBase(PortChoice port) {
  if (port.isBaseAddress) {
    // The range is checked while the number is still an int: narrowed first, 0x10000 would become
    // 0 and pass for a port that is absent.
    if (port.lpt < kLowestBaseAddress || port.lpt > kHighestPortAddress) return std::nullopt;
    return static_cast<uint16_t>(port.lpt);
  }
  if (port.lpt >= 1 && port.lpt <= 3) return kLptBases[port.lpt - 1];
  return std::nullopt;
}

uint16_t firstBiosPortBase(const uint16_t (&table)[4]) {
  for (uint16_t base : table)
    if (base != 0) return base;
  return 0;
}

LptDirectAccess::LptDirectAccess(PortChoice port, PortInstructions& instructions) : instructions_(instructions) {
  std::optional<uint16_t> base = directPortBase(port);
  // The port is judged before the permission, so an unknown port reports kPortNotSupported even
  // where the instructions are forbidden.
  if (!base)
    status_ = PortStatus::kPortNotSupported;
  else if (!instructions.allowed())
    status_ = PortStatus::kDriverNotOpened;
  else
    base_ = *base;
}

LptDirectAccess::LptDirectAccess(uint16_t base, PortInstructions& instructions) : instructions_(instructions), base_(base) {
  if (!instructions.allowed()) status_ = PortStatus::kDriverNotOpened;
}

void LptDirectAccess::writeRegister(PortRegister reg, uint8_t value) {
  // Base 0 leaves the status ready, so it needs its own test; otherwise the write would go to I/O
  // addresses 0 to 2.
  if (status_ != PortStatus::kReady || base_ == 0) return;
  instructions_.out(static_cast<uint16_t>(base_ + reg), value);
}

uint8_t LptDirectAccess::readRegister(PortRegister reg) {
  if (status_ != PortStatus::kReady || base_ == 0) return 0;
  return instructions_.in(static_cast<uint16_t>(base_ + reg));
}

}  // namespace zede::downloaders
