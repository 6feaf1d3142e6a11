#pragma once
// The serial download as a sequence of port operations, apart from the
// port itself: open, line settings, time-outs, the primary transfer file at
// the primary settings, the data at the secondary ones. Every failure is told
// to the user and closes the port.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "user_messages.h"
#include "serial_line.h"
#include "serial_settings.h"

namespace zede::downloaders {

// The read and write time-outs, all in milliseconds: a write may take
// writeMultiplier per byte plus writeConstant.
struct PortTimeouts {
  uint32_t readInterval = 1000;
  uint32_t readMultiplier = 1000;
  uint32_t readConstant = 1000;
  uint32_t writeMultiplier = 1000;
  uint32_t writeConstant = 1000;
};

// A line that takes no byte for this long (the far end not reading, flow
// control held) ends the download.
constexpr uint32_t kStallMilliseconds = 5000;

// The bytes are written in pieces of an eighth of a second of the line's
// time, each write waiting at most about a second, so that a line that
// takes nothing is seen after kStallMilliseconds instead of the whole
// image's time at a second per byte, and a cancelled build is seen between
// two pieces.
size_t writePieceBytes(int speed);
PortTimeouts timeoutsFor(int speed);
// How long a write of a piece waits at most.
uint32_t pieceWaitMilliseconds(int speed);

// True once the build the download runs for was cancelled.
using CancelTest = std::function<bool()>;

// One serial port (the Win32 communications functions, or a test's
// simulation). The download closes what it opened.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual bool open(const std::string& deviceName) = 0;
  virtual bool readState() = 0;
  virtual bool apply(const DeviceControl& control) = 0;
  virtual void setTimeouts(const PortTimeouts& timeouts) = 0;
  // The number of bytes written before the time-out (0 when none moved).
  virtual size_t write(const uint8_t* bytes, size_t count) = 0;
  virtual void close() = 0;
};

// Reads a whole file; false when it cannot be opened or read.
using FileReader = bool (*)(const std::string& path, std::string& bytes);
bool readPrimaryFile(const std::string& path, std::string& bytes);

// A cancelled build ends the download between two pieces, without a message.
bool serialDownload(const std::string& settings, const uint8_t* bytes, size_t count, SerialPort& port,
                    plugin::UserMessages& messages, FileReader readFile = readPrimaryFile, CancelTest cancelled = {});

}  // namespace zede::downloaders
