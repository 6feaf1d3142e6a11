#include "pic_programmer.h"

namespace zede::downloaders {

namespace {
constexpr int kCommandBits = 6;
constexpr int kFrameBits = 16;
constexpr uint16_t kWordMask = 0x3FFF;
constexpr int kAttempts = 3;
constexpr int kIncrementsToConfiguration = 7;
}  // namespace

// Clock high with the bit on the data line, then clock low with it held:
// the PIC takes the bit on the falling edge.
void PicProgrammer::sendBit(bool bit) {
  const uint8_t data = bit ? kLineData : 0;
  lines(kLinesProgrammingClockHigh | data);
  wait_.wait(kShortWait);
  lines(kLinesProgramming | data);
  wait_.wait(kShortWait);
}

void PicProgrammer::sendCommand(uint8_t command) {
  for (int i = 0; i < kCommandBits; ++i) sendBit((command >> i) & 1);
  lines(kLinesProgramming);
  wait_.wait(kShortWait);
}

// A zero start bit, 14 data bits and a zero stop bit.
void PicProgrammer::sendWord(uint16_t word) {
  const uint32_t frame = static_cast<uint32_t>(word & kWordMask) << 1;
  for (int i = 0; i < kFrameBits; ++i) sendBit((frame >> i) & 1);
  lines(kLinesProgrammingReadLow);
  wait_.wait(kShortWait);
}

uint16_t PicProgrammer::readWord() {
  uint32_t frame = 0;
  for (int i = 0; i < kFrameBits; ++i) {
    lines(kLinesProgrammingReadHigh);
    wait_.wait(kShortWait);
    lines(kLinesProgrammingReadLow);
    if (port_.readStatus(kStatusDataInverted) == 0) frame |= uint32_t{1} << i;
    wait_.wait(kShortWait);
  }
  wait_.wait(kShortWait);
  return static_cast<uint16_t>((frame >> 1) & kWordMask);
}

void PicProgrammer::enterProgramming() {
  lines(kLinesAllLow);
  wait_.wait(kMediumWait);
  lines(kLinesProgramming);
  wait_.wait(kMediumWait);
}

void PicProgrammer::run() {
  lines(kLinesReleasedOff);
  wait_.wait(kMediumWait);
  lines(kLinesIdle);
}

bool PicProgrammer::programAndVerify(uint8_t readCommand, uint8_t loadCommand, uint16_t word, uint16_t mask) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    sendCommand(loadCommand);
    sendWord(word);
    sendCommand(kBeginProgramming);
    wait_.wait(kLongWait);
    sendCommand(readCommand);
    if ((readWord() & mask) == (word & mask)) return true;
  }
  return false;
}

void PicProgrammer::eraseAll() {
  // Code protection bit set in the loaded word, at the configuration word.
  sendCommand(kLoadConfiguration);
  sendWord(0x0010);
  for (int i = 0; i < kIncrementsToConfiguration; ++i) sendCommand(kIncrementAddress);
  sendCommand(kDisableProtectFirst);
  sendCommand(kDisableProtectSecond);
  sendCommand(kBeginProgramming);
  wait_.wait(kLongWait);
  sendCommand(kDisableProtectFirst);
  sendCommand(kDisableProtectSecond);
  enterProgramming();
}

}  // namespace zede::downloaders
