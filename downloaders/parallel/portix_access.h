#pragma once
// The parallel port through the Portix driver: one device control request
// writes a register, another reads one, both on the driver's first port.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "parallel_port.h"

namespace zede::downloaders {

constexpr uint32_t kPortixWriteRegister = 0xC44E3114;
constexpr uint32_t kPortixReadRegister = 0xC44E3110;
constexpr const char kPortixDeviceName[] = "\\\\.\\PORTIX";

// An open handle on the driver.
class PortixDevice {
 public:
  virtual ~PortixDevice() = default;
  // One device control request; false when the driver refused it.
  virtual bool control(uint32_t code, const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) = 0;
};

// Opens the driver; null when it cannot be opened.
using PortixOpener = std::function<std::unique_ptr<PortixDevice>()>;

class PortixAccess : public ShadowedPortAccess {
 public:
  // The driver serves the first port only: LPT1 or its base address 0x378.
  // Any other choice is refused without opening the driver.
  PortixAccess(PortChoice port, const PortixOpener& open);
  PortStatus status() const override { return status_; }

 protected:
  void writeRegister(PortRegister reg, uint8_t value) override;
  uint8_t readRegister(PortRegister reg) override;

 private:
  std::unique_ptr<PortixDevice> device_;
  PortStatus status_ = PortStatus::kReady;
};

}  // namespace zede::downloaders
