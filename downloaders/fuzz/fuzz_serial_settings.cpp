// The serial settings reader on any text: what the page writes of what it
// read reads back the same, and every value maps to the port and the
// page's lists without going out of them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "serial_line.h"
#include "serial_settings.h"

using namespace zede::downloaders;

namespace {

void checkLine(const LineSettings& line) {
  deviceControlFor(line);
  const int indexes[] = {speedIndex(line.speed), dataBitsIndex(line.dataBits), parityIndex(line.parity),
                         stopBitsIndex(line.stopBits)};
  const int sizes[] = {15, 4, 5, 3};
  for (int i = 0; i < 4; ++i)
    if (indexes[i] < -1 || indexes[i] >= sizes[i]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const SerialSettings settings = readSerialSettings(text);
  checkLine(settings.primary);
  checkLine(settings.secondary);
  portIndex(settings.port);
  portDeviceName(settings.port);
  // What the page writes is read back to the same settings.
  const std::string written = writeSerialSettings(settings);
  if (writeSerialSettings(readSerialSettings(written)) != written) std::abort();
  return 0;
}
