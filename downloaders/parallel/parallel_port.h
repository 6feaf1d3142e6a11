#pragma once
// Access to the three registers of a PC parallel port, whatever the way in
// (the Portix driver, the processor's port instructions, or a simulated
// board in the tests). Every register write keeps a shadow, so that a write
// under a mask leaves the other bits as this program last wrote them; the
// hardware is never read back for that.
#include <cstdint>
#include <memory>

namespace zede::downloaders {

enum class PortStatus {
  kReady = 0,
  kPortNotSupported = 1,  // this way in cannot reach the port asked for
  kDriverNotOpened = 2,   // the driver (or the permission) is missing
};

// Register numbers as on the PC parallel port: offsets from its base address.
enum PortRegister : uint8_t { kDataRegister = 0, kStatusRegister = 1, kControlRegister = 2 };

// The parallel port access interface. The destructor releases whatever the
// variant holds.
class PPAccess {
 public:
  virtual ~PPAccess() = default;
  virtual PortStatus status() const = 0;
  virtual void writeControl(uint8_t value, uint8_t mask) = 0;
  virtual uint8_t readControl(uint8_t mask) = 0;
  virtual void writeData(uint8_t value, uint8_t mask) = 0;
  virtual uint8_t readData(uint8_t mask) = 0;
  virtual void writeStatus(uint8_t value, uint8_t mask) = 0;
  virtual uint8_t readStatus(uint8_t mask) = 0;
};

// The masked writes and reads over a variant's plain register output and
// input.
class ShadowedPortAccess : public PPAccess {
 public:
  void writeControl(uint8_t value, uint8_t mask) override { writeMasked(kControlRegister, value, mask); }
  uint8_t readControl(uint8_t mask) override { return readRegister(kControlRegister) & mask; }
  void writeData(uint8_t value, uint8_t mask) override { writeMasked(kDataRegister, value, mask); }
  uint8_t readData(uint8_t mask) override { return readRegister(kDataRegister) & mask; }
  void writeStatus(uint8_t value, uint8_t mask) override { writeMasked(kStatusRegister, value, mask); }
  uint8_t readStatus(uint8_t mask) override { return readRegister(kStatusRegister) & mask; }

 protected:
  virtual void writeRegister(PortRegister reg, uint8_t value) = 0;
  virtual uint8_t readRegister(PortRegister reg) = 0;

 private:
  void writeMasked(PortRegister reg, uint8_t value, uint8_t mask) {
    uint8_t& shadow = shadows_[reg];
    shadow = static_cast<uint8_t>((value & mask) | (shadow & ~mask));
    writeRegister(reg, shadow);
  }

  uint8_t shadows_[3] = {0, 0, 0};
};

// Which port a download asks for: LPT1 to LPT3 by number, or a base address.
struct PortChoice {
  int lpt = 1;
  bool isBaseAddress = false;
};

}  // namespace zede::downloaders
