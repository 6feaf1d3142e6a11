// The machine's parallel ports: the Portix driver on the Windows NT family,
// the processor's port instructions on Windows 95/98, where user programs
// may still run them (on NT they would fault, so there the direct variant
// reports that it cannot open the port).
#include <windows.h>

#include <new>

#include "direct_port_access.h"
#include "download_port_system.h"
#include "portix_access.h"

namespace zede::downloaders {

namespace {

bool ntFamily() { return (GetVersion() & 0x80000000u) == 0; }

class PortixDriver : public PortixDevice {
 public:
  explicit PortixDriver(HANDLE device) : device_(device) {}
  ~PortixDriver() override { CloseHandle(device_); }
  bool control(uint32_t code, const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) override {
    DWORD returned = 0;
    return DeviceIoControl(device_, code, const_cast<uint8_t*>(input), DWORD(inputSize), output, DWORD(outputSize),
                           &returned, nullptr) != 0;
  }

 private:
  HANDLE device_;
};

std::unique_ptr<PortixDevice> openPortixDriver() {
  HANDLE device = CreateFileA(kPortixDeviceName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<PortixDriver>(device);
}

class X86PortInstructions : public PortInstructions {
 public:
  bool allowed() const override { return !ntFamily(); }
  void out(uint16_t port, uint8_t value) override { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }
  uint8_t in(uint16_t port) override {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
  }
};

// The BIOS data area's table of parallel port base addresses, which Windows
// 95/98 leaves readable at its linear address.
// The address is read from a volatile so that the compiler, which takes a
// pointer made from a constant for an empty object, leaves the reads alone.
volatile uintptr_t biosPortTable = 0x408;

uint16_t biosFirstPortBase() {
  const volatile uint16_t* entries = reinterpret_cast<const volatile uint16_t*>(biosPortTable);
  uint16_t table[4] = {entries[0], entries[1], entries[2], entries[3]};
  return firstBiosPortBase(table);
}

class MachinePortSystem : public PortSystem {
 public:
  bool isNtFamily() const override { return ntFamily(); }
  std::unique_ptr<PPAccess> openPortix(PortChoice port) override {
    return std::make_unique<PortixAccess>(port, openPortixDriver);
  }
  std::unique_ptr<PPAccess> openDirect(PortChoice port) override {
    return std::make_unique<LptDirectAccess>(port, instructions_);
  }
  std::unique_ptr<PPAccess> openFirstBiosPort() override {
    if (ntFamily()) return std::make_unique<LptDirectAccess>(uint16_t{0}, instructions_);
    return std::make_unique<LptDirectAccess>(biosFirstPortBase(), instructions_);
  }

 private:
  X86PortInstructions instructions_;
};

}  // namespace

PortSystem& downloadPortSystem() {
  static MachinePortSystem system;
  return system;
}

}  // namespace zede::downloaders
