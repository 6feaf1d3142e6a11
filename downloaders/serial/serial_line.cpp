/*
 * Translates line settings, held as numbers, letters and text, into the codes of the
 * device-control block and into list positions on the settings page. The functions keep no state;
 * the index functions that can find no match return -1, while the code functions always fall back
 * to a valid code.
 */
#include "serial_line.h"

#include <cctype>
#include <iterator>

namespace zede::downloaders {

ParityCode parityCode(char letter) {
  // The cast keeps a negative char away from toupper, for which it would be undefined.
  switch (std::toupper(uint8_t(letter))) {
    case 'E': return kEvenParity;
    case 'M': return kMarkParity;
    case 'O': return kOddParity;
    case 'S': return kSpaceParity;
    default: return kNoParity;
  }
}

StopBitsCode stopBitsCode(const std::string& text) {
  if (text.empty() || text[0] != '1') return kTwoStopBits;
  // "1.5" and "1." give one and a half, "1" and "10" one; "2" and empty text have already given
  // two.
  return text.size() > 1 && text[1] == '.' ? kOneAndHalfStopBits : kOneStopBit;
}

DeviceControl deviceControlFor(const LineSettings& line) {
  // The length and the binary and parity-check flags keep their defaults.
  DeviceControl control;
  control.baudRate = uint32_t(line.speed);
  control.byteSize = uint8_t(line.dataBits);
  control.parity = parityCode(line.parity);
  control.stopBits = stopBitsCode(line.stopBits);
  return control;
}

int speedIndex(int speed) {
  for (size_t i = 0; i < std::size(kPageSpeeds); ++i)
    if (kPageSpeeds[i] == speed) return int(i);
  return -1;
}

int dataBitsIndex(int dataBits) { return dataBits >= 5 && dataBits <= 8 ? dataBits - 5 : -1; }

int parityIndex(char letter) {
  // Stops at the terminating zero, so a zero letter gives -1.
  for (int i = 0; kPageParityLetters[i]; ++i)
    if (kPageParityLetters[i] == std::tolower(uint8_t(letter))) return i;
  return -1;
}

// The page lists the three texts in the order of their codes.
int stopBitsIndex(const std::string& text) { return int(stopBitsCode(text)); }

int portIndex(const std::string& port) {
  if (port.size() != 4 || port.compare(0, 3, "COM") != 0) return -1;
  // "COM1" gives 0 and "COM4" 3; "COM0" and "COM5" fall outside and give -1.
  const int index = port[3] - '1';
  return index >= 0 && index < 4 ? index : -1;
}

std::string portDeviceName(const std::string& port) {
  // "COM3" stays as it is, "COM10" gets the device prefix; the comparison is case-sensitive, so
  // "com10" passes unchanged.
  if (port.size() > 4 && port.compare(0, 3, "COM") == 0) return "\\\\.\\" + port;
  return port;
}

}  // namespace zede::downloaders
