/*
 * Turns port writes into what a board would store: lines are only remembered until the strobe bit
 * falls, and then strobe() routes the data register by the control and latch bits. The new control
 * value is kept first, so the falling write's own data-write bit decides the route. An address
 * load replaces one half of the counter.
 */
#include "simulated_mirra_board.h"

namespace zede::downloaders {

namespace {
constexpr uint8_t kStrobe = 0x01;
constexpr uint8_t kDataWrite = 0x04;
constexpr uint8_t kAutoIncrement = 0x04;
}  // namespace

SimulatedMirraBoard::SimulatedMirraBoard() { memory_.fill(kUntouched); }

void SimulatedMirraBoard::portWrite(PortRegister reg, uint8_t value) {
  if (reg == kDataRegister) {
    data_ = value;
  } else if (reg == kControlRegister) {
    bool falling = (control_ & kStrobe) && !(value & kStrobe);
    control_ = value;
    if (falling) strobe();
  }
}

uint8_t SimulatedMirraBoard::portRead(PortRegister reg) {
  if (reg == kDataRegister) return data_;
  if (reg == kControlRegister) return control_;
  return 0;
}

void SimulatedMirraBoard::strobe() {
  if (!(control_ & kDataWrite)) {
    latch_ = data_;
    latches_.push_back(latch_);
    return;
  }
  switch (latch_ >> 6) {
    case 0:
      // The counter has 16 bits, the memory 15, so address 0x8000 wraps to cell 0.
      memory_[counter_ % kMemorySize] = data_;
      ++dataWrites_;
      if (latch_ & kAutoIncrement) ++counter_;
      break;
    case 1:
      counter_ = static_cast<uint16_t>((counter_ & 0xFF00) | data_);
      ++lowLoads_;
      break;
    case 2:
      counter_ = static_cast<uint16_t>((counter_ & 0x00FF) | (data_ << 8));
      break;
    case 3:
      sizeByte_ = data_;
      latchAtSize_ = latch_;
      break;
  }
}

}  // namespace zede::downloaders
