/*
 * Plays the chip's side of the serial protocol from the line words written to the data register.
 * Each write is decoded into MCLR, clock and data levels, and changes of the clock drive a state
 * machine that collects a command, takes a data frame or shifts out a read frame. A programming
 * cycle is only noted when its command arrives; its effect is settled at the next MCLR or clock
 * change, when the simulated time shows whether it lasted long enough.
 */
#include "simulated_pic.h"

#include <string>

namespace zede::downloaders {

namespace {
constexpr uint8_t kMclr12 = 1, kMclr5 = 2, kClockHigh = 4, kClockReleased = 8, kDataHigh = 16, kDataReleased = 32;
constexpr std::chrono::microseconds kProgrammingCycle{10000};
constexpr uint16_t kConfigurationSpace = 0x2000;
constexpr uint16_t kConfigurationAddress = 0x2007;
constexpr uint16_t kCodeProtectionOff = 0x10;
}  // namespace

SimulatedPic::SimulatedPic() {
  program_.fill(0x3FFF);
  data_.fill(0xFF);
  ids_.fill(0x3FFF);
}

// The configuration has bit 4 clear, so program and data reads give 0 until an erase sets it
// again.
void SimulatedPic::fillWithOldContents() {
  for (size_t i = 0; i < kProgramWords; ++i) program_[i] = static_cast<uint16_t>((i * 37) & 0x3FFF);
  for (size_t i = 0; i < kDataBytes; ++i) data_[i] = static_cast<uint8_t>(i * 3);
  configuration_ = 0x0001;  // code protected
}

void SimulatedPic::portWrite(PortRegister reg, uint8_t value) {
  if (reg != kDataRegister) return;
  lines_ = value;
  const int mclr = (value & kMclr12) ? 12 : (value & kMclr5) ? 5 : 0;
  // A released clock counts as low, so going from idle to a driven low clock makes no edge.
  const bool clock = !(value & kClockReleased) && (value & kClockHigh);
  const bool hostDrivesData = !(value & kDataReleased);
  const bool data = value & kDataHigh;

  // Settled before anything else, because entering programming mode below resets the address the
  // cycle has to write to. A change of the data line alone does not end a cycle.
  if (cycle_ && (mclr != mclr_ || clock != clock_)) finishCycle();
  if (mclr != mclr_) {
    // Only a direct step from 0 V to 12 V with clock and data low enters programming; coming from
    // 5 V does not.
    if (mclr == 12 && mclr_ == 0 && !clock && !data) {
      programming_ = true;
      address_ = 0;
      phase_ = Phase::kCommand;
      shift_ = 0;
      bits_ = 0;
      driven_ = -1;
    } else if (mclr != 12) {
      programming_ = false;
    }
    mclr_ = mclr;
  }

  if (hostDrivesData) {
    // Between a read command and its first rising edge driven_ is still -1, so the programmer may
    // hold the line until then.
    if (phase_ == Phase::kRead && driven_ >= 0) faults_.push_back("data line driven while the chip drives it");
    if (phase_ != Phase::kRead) driven_ = -1;
  }
  if (clock != clock_) {
    clock_ = clock;
    if (programming_) clock ? risingEdge() : fallingEdge(data);
  }
}

uint8_t SimulatedPic::portRead(PortRegister reg) {
  if (reg != kStatusRegister) return 0;
  bool level = true;  // pulled up when nobody drives it
  if (!(lines_ & kDataReleased))
    level = lines_ & kDataHigh;
  else if (driven_ >= 0)
    level = driven_ == 1;
  // Status bit 7 is inverted: a low line reads as 0x80.
  return level ? 0 : 0x80;
}

void SimulatedPic::fallingEdge(bool data) {
  // The bit stays driven after the falling edge, since the programmer samples the line with the
  // clock low again.
  if (phase_ == Phase::kRead) {
    if (++bits_ == 16) {
      phase_ = Phase::kCommand;
      bits_ = 0;
      shift_ = 0;
    }
    return;
  }
  shift_ |= uint32_t{data} << bits_;
  ++bits_;
  if (phase_ == Phase::kCommand && bits_ == 6) {
    uint8_t command = static_cast<uint8_t>(shift_);
    shift_ = 0;
    bits_ = 0;
    execute(command);
  } else if (phase_ == Phase::kLoad && bits_ == 16) {
    uint32_t frame = shift_;
    shift_ = 0;
    bits_ = 0;
    finishLoad(frame);
  }
}

void SimulatedPic::risingEdge() {
  if (phase_ == Phase::kRead) driven_ = static_cast<int>((shift_ >> bits_) & 1);
}

void SimulatedPic::execute(uint8_t command) {
  // Taken before the history shifts, so it looks at the two commands just ahead of this one: 1, 7,
  // 8 erases, while 2, 8 programs the loaded word.
  const bool erase = lastCommands_[0] == 1 && lastCommands_[1] == 7;
  lastCommands_[0] = lastCommands_[1];
  lastCommands_[1] = command;
  command_ = command;
  switch (command) {
    case 0:
    case 2:
    case 3:
      phase_ = Phase::kLoad;
      break;
    case 4:
    case 5:
      phase_ = Phase::kRead;
      // The shift puts a zero start bit at bit 0 and leaves the stop bit, bit 15, zero as well.
      shift_ = uint32_t{readAtAddress(command == 5)} << 1;
      break;
    case 6:
      increment();
      break;
    case 8:
      cycle_ = true;
      cycleErases_ = erase;
      cycleStart_ = now_;
      break;
    case 1:
    case 7:
      break;
    default:
      faults_.push_back("unknown command " + std::to_string(command));
  }
}

void SimulatedPic::finishLoad(uint32_t frame) {
  if (frame & 0x8001) faults_.push_back("data frame with a start or stop bit set");
  const uint16_t value = static_cast<uint16_t>((frame >> 1) & 0x3FFF);
  phase_ = Phase::kCommand;
  latchForData_ = command_ == 3;
  latch_ = latchForData_ ? (value & 0xFF) : value;
  // Loading the configuration moves the address to 0x2000; seven increments then reach the
  // configuration word at 0x2007.
  if (command_ == 0) address_ = kConfigurationSpace;
}

void SimulatedPic::finishCycle() {
  cycle_ = false;
  // A cycle of exactly 10 ms passes; a shorter one changes no memory.
  if (now_ - cycleStart_ < kProgrammingCycle) {
    faults_.push_back("programming cycle cut short");
    return;
  }
  if (cycleErases_) {
    program_.fill(0x3FFF);
    data_.fill(0xFF);
    ids_.fill(0x3FFF);
    configuration_ = 0x3FFF;
    ++bulkErases_;
  } else if (latchForData_) {
    uint8_t at = address_ & 0x3F;
    if (!brokenData_.count(at)) data_[at] = static_cast<uint8_t>(latch_);
  } else if (address_ < kConfigurationSpace) {
    uint16_t at = address_ % kProgramWords;
    // Counted for a broken cell too, so that a test can see the repeated attempts.
    ++programCycles_[at];
    if (!brokenProgram_.count(at)) program_[at] = latch_;
  } else if (address_ == kConfigurationAddress) {
    configuration_ = latch_;
  } else if (address_ < kConfigurationSpace + 4) {
    // The addresses from 0x2000 to 0x2003 land here; a write to the others beside 0x2007 has no
    // effect.
    ids_[address_ - kConfigurationSpace] = latch_;
  }
}

void SimulatedPic::increment() {
  // Wraps within configuration space; only entering programming again returns to address 0.
  if (++address_ >= 0x4000) address_ = kConfigurationSpace;
}

uint16_t SimulatedPic::readAtAddress(bool dataMemory) const {
  // Protection hides program and data memory, but the configuration word and ids_ stay readable.
  const bool protectedCode = !(configuration_ & kCodeProtectionOff);
  if (dataMemory) return protectedCode ? 0 : data_[address_ & 0x3F];
  if (address_ < kConfigurationSpace) return protectedCode ? 0 : program_[address_ % kProgramWords];
  if (address_ == kConfigurationAddress) return configuration_;
  if (address_ < kConfigurationSpace + 4) return ids_[address_ - kConfigurationSpace];
  return 0;
}

}  // namespace zede::downloaders
