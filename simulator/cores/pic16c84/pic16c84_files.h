#pragma once
// The PIC16C84's file registers as its data sheet maps them: which address
// of either bank is which register, which of them bank 1 mirrors from bank
// 0, and how far the simulator models each.
#include <cstdint>

namespace zede::sim::pic16c84 {

enum class FileKind : uint8_t {
  Unimplemented,  // reads 0, ignores writes
  General,        // RAM and the registers kept as plain bytes (FSR, PCLATH)
  Indirect,       // INDF
  Pcl,
  Pclath,
  Status,
  PortA,
  PortB,
  TrisA,
  TrisB,
  Unmodelled,  // a peripheral (timer, EEPROM, interrupts) that is not simulated
};

struct FileRegister {
  FileKind kind;
  const char* name;   // nullptr for RAM and unimplemented addresses
  uint8_t storage;    // where the byte is kept: bank 1 mirrors share bank 0's
};

// Indexed by the bank bit and the 7-bit address: 0x00-0xFF.
const FileRegister& fileRegister(uint8_t address);

constexpr uint8_t kIndf = 0x00, kPcl = 0x02, kStatus = 0x03, kFsr = 0x04, kPortA = 0x05, kPortB = 0x06,
                  kPclath = 0x0A, kIntcon = 0x0B, kOption = 0x81, kTrisA = 0x85, kTrisB = 0x86;

constexpr uint8_t kC = 0x01, kDc = 0x02, kZ = 0x04, kPd = 0x08, kTo = 0x10, kRp0 = 0x20;

}  // namespace zede::sim::pic16c84
