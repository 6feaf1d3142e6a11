/*
 * Carries register writes and reads to the driver as three-byte requests: port, register, value.
 * The constructor opens the device only for a port the driver serves; without a device, writes are
 * dropped and reads give 0.
 */
#include "portix_access.h"

namespace zede::downloaders {

namespace {
constexpr uint8_t kFirstPort = 0;
constexpr int kLpt1Base = 0x378;

// The flag decides how the number is read: 0x378 counts only as an address, 1 only as a port
// number.
bool isFirstPort(PortChoice port) { return port.isBaseAddress ? port.lpt == kLpt1Base : port.lpt == 1; }
}  // namespace

PortixAccess::PortixAccess(PortChoice port, const PortixOpener& open) {
  if (!isFirstPort(port)) {
    status_ = PortStatus::kPortNotSupported;
    return;
  }
  device_ = open();
  if (!device_) status_ = PortStatus::kDriverNotOpened;
}

void PortixAccess::writeRegister(PortRegister reg, uint8_t value) {
  if (!device_) return;
  const uint8_t input[3] = {kFirstPort, reg, value};
  device_->control(kPortixWriteRegister, input, sizeof input, nullptr, 0);
}

uint8_t PortixAccess::readRegister(PortRegister reg) {
  if (!device_) return 0;
  const uint8_t input[3] = {kFirstPort, reg, 0};
  uint8_t value = 0;
  // A refused read gives 0, whatever the driver may have left in value.
  if (!device_->control(kPortixReadRegister, input, sizeof input, &value, 1)) return 0;
  return value;
}

}  // namespace zede::downloaders
