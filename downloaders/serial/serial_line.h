#pragma once
// What one set of line settings means to the port and to the settings page.
#include <cstdint>
#include <string>

#include "serial_settings.h"

namespace zede::downloaders {

// The port's codes for parity and stop bits (as the device-control block
// takes them).
enum ParityCode : uint8_t { kNoParity = 0, kOddParity = 1, kEvenParity = 2, kMarkParity = 3, kSpaceParity = 4 };
enum StopBitsCode : uint8_t { kOneStopBit = 0, kOneAndHalfStopBits = 1, kTwoStopBits = 2 };

// E, O, M and S in either case; anything else is no parity.
ParityCode parityCode(char letter);

// "1." at the start is 1.5, any other "1..." one stop bit, anything else two.
StopBitsCode stopBitsCode(const std::string& text);

// The device-control block the download applies: all fields zero (no flow
// control, DTR and RTS control disabled, no special characters) except these.
struct DeviceControl {
  uint32_t length = 28;
  uint32_t baudRate = 0;
  bool binary = true;
  bool parityCheck = true;  // on whatever the parity
  uint8_t byteSize = 0;
  ParityCode parity = kNoParity;
  StopBitsCode stopBits = kOneStopBit;
};

DeviceControl deviceControlFor(const LineSettings& line);

// The page's lists: the entry a value selects (-1 for none) and the value
// of an entry.
constexpr int kPageSpeeds[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                               19200, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr const char kPageParityLetters[] = "neoms";
constexpr const char* kPageStopBits[] = {"1", "1.5", "2"};

int speedIndex(int speed);
int dataBitsIndex(int dataBits);   // "5" to "8"
int parityIndex(char letter);      // in "neoms", either case
int stopBitsIndex(const std::string& text);

// The port list "Com1" to "Com4": the digit after "COM" picks the entry.
int portIndex(const std::string& port);

// The name the port is opened by: ports above COM9 only answer to their
// device path.
std::string portDeviceName(const std::string& port);

}  // namespace zede::downloaders
