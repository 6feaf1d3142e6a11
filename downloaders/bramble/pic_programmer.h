#pragma once
// The PIC16C84's serial programming protocol, bit-banged through the
// Bramble programmer: the parallel port's data register drives MCLR, the
// clock (RB6) and the data line (RB7); status bit 7 reads the data line
// back, inverted.
#include <cstdint>

#include "busy_wait.h"
#include "parallel_port.h"

namespace zede::downloaders {

// Line words: bits 0 and 1 put MCLR at 12 V or 5 V (neither: 0 V), bit 2
// raises the clock, bit 3 releases it, bit 4 raises the data line, bit 5
// releases it.
enum LineWord : uint8_t {
  kLinesAllLow = 0,
  kLinesProgramming = 1,
  kLinesProgrammingClockHigh = 5,
  kLinesProgrammingDataHigh = 17,
  kLinesProgrammingReadLow = 33,
  kLinesProgrammingReadHigh = 37,
  kLinesReleasedOff = 40,
  kLinesReleasedProgramming = 41,
  kLinesIdle = 42,
};
constexpr uint8_t kLineData = 16;
constexpr uint8_t kStatusDataInverted = 0x80;

// The serial programming commands.
enum PicCommand : uint8_t {
  kLoadConfiguration = 0,
  kDisableProtectFirst = 1,
  kLoadProgramData = 2,
  kLoadDataMemory = 3,
  kReadProgramData = 4,
  kReadDataMemory = 5,
  kIncrementAddress = 6,
  kDisableProtectSecond = 7,
  kBeginProgramming = 8,
};

class PicProgrammer {
 public:
  PicProgrammer(PPAccess& port, BusyWait& wait) : port_(port), wait_(wait) {}

  void sendCommand(uint8_t command);
  void sendWord(uint16_t word);
  uint16_t readWord();
  void enterProgramming();
  void run();
  // Up to three load, program and read-back rounds; true once the word
  // read back equals the word under the mask.
  bool programAndVerify(uint8_t readCommand, uint8_t loadCommand, uint16_t word, uint16_t mask);
  // The erase of program memory, data memory and configuration word, which
  // also lifts the code protection.
  void eraseAll();

 private:
  void lines(uint8_t word) { port_.writeData(word, 0xFF); }
  void sendBit(bool bit);

  PPAccess& port_;
  BusyWait& wait_;
};

}  // namespace zede::downloaders
