#pragma once
// A Mirra EPROM simulator on the parallel port, as the board decodes the
// port's lines: a strobe (control bit 0 falling) takes the data register
// into the latch while control bit 2 is low, and into what the latch
// selects while it is high. Its 32 KiB of memory are addressed by a 16-bit
// counter, loaded byte by byte and counting on by itself when the latch
// says so.
#include <array>
#include <cstdint>
#include <vector>

#include "simulated_port_machine.h"

namespace zede::downloaders {

class SimulatedMirraBoard : public ParallelDevice {
 public:
  static constexpr size_t kMemorySize = 0x8000;
  static constexpr uint8_t kUntouched = 0xA5;

  SimulatedMirraBoard();
  void portWrite(PortRegister reg, uint8_t value) override;
  uint8_t portRead(PortRegister reg) override;

  const std::array<uint8_t, kMemorySize>& memory() const { return memory_; }
  // Every value the latch took, in order.
  const std::vector<uint8_t>& latchHistory() const { return latches_; }
  uint8_t latch() const { return latch_; }
  // The EPROM size byte and the latch at the moment it was written; -1
  // before any.
  int sizeByte() const { return sizeByte_; }
  uint8_t latchAtSizeByte() const { return latchAtSize_; }
  // Data bytes stored, and loads of the address's low byte.
  int dataWrites() const { return dataWrites_; }
  int lowAddressLoads() const { return lowLoads_; }
  // What the port's data register shows now.
  uint8_t dataLines() const { return data_; }
  uint8_t controlLines() const { return control_; }

 private:
  void strobe();

  std::array<uint8_t, kMemorySize> memory_;
  std::vector<uint8_t> latches_;
  uint8_t data_ = 0;
  uint8_t control_ = 0;
  uint8_t latch_ = 0;
  uint16_t counter_ = 0;
  int sizeByte_ = -1;
  uint8_t latchAtSize_ = 0;
  int dataWrites_ = 0;
  int lowLoads_ = 0;
};

}  // namespace zede::downloaders
