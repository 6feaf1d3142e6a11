#pragma once
// The Mirra simulator's protocol over the parallel port: a latch register
// (written while control bit 2 is low) selects what the following data
// writes (control bit 2 high) go to; every write is a strobe on control
// bit 0.
#include <cstddef>
#include <cstdint>

#include "parallel_port.h"

namespace zede::downloaders {

// Latch bits.
constexpr uint8_t kLatchSelectMask = 0xC0;
constexpr uint8_t kLatchSelectData = 0x00;
constexpr uint8_t kLatchSelectAddressLow = 0x40;
constexpr uint8_t kLatchSelectAddressHigh = 0x80;
constexpr uint8_t kLatchSelectSize = 0xC0;
constexpr uint8_t kLatchSizeWrite = 0x08;
constexpr uint8_t kLatchAutoIncrement = 0x04;
constexpr uint8_t kLatchTargetReset = 0x02;
constexpr uint8_t kLatchDownloading = 0x01;

// Control bits.
constexpr uint8_t kControlStrobe = 0x01;
constexpr uint8_t kControlDataWrite = 0x04;

class MirraWriter {
 public:
  explicit MirraWriter(PPAccess& port) : port_(port) {}

  void begin(bool autoIncrement, bool reset, uint16_t sizeMask, uint32_t reloadPeriod);
  void write(uint32_t start, size_t count, const uint8_t* bytes);
  void end();

 private:
  void strobe(uint8_t byte);
  void writeLatch(uint8_t value, uint8_t mask);
  void writeData(uint8_t byte);
  void setAddress(uint32_t address);

  PPAccess& port_;
  uint8_t latch_ = 0;
  uint32_t address_ = 0;
  bool autoIncrement_ = false;
  uint32_t reloadMask_ = 0;
};

}  // namespace zede::downloaders
