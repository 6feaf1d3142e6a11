#include "serial_download.h"

#include <algorithm>

#include "whole_file.h"

namespace zede::downloaders {

namespace {

constexpr char kCaption[] = "Serial Download";
constexpr char kErrorCaption[] = "Error";

// Runs the steps on an opened port; the caller closes it whatever happens.
class Session {
 public:
  Session(SerialPort& port, plugin::UserMessages& messages, const CancelTest& cancelled)
      : port_(port), messages_(messages), cancelled_(cancelled) {}

  bool apply(const LineSettings& line) {
    if (!port_.readState()) return fail("Could not get serial port settings", kCaption);
    if (!port_.apply(deviceControlFor(line))) return fail("Could not set serial port settings", kCaption);
    port_.setTimeouts(timeoutsFor(line.speed));
    piece_ = writePieceBytes(line.speed);
    pieceWait_ = pieceWaitMilliseconds(line.speed);
    return true;
  }

  // Pieces that move no byte for kStallMilliseconds end the download; one
  // that moves some starts the count again. A cancelled build is not told
  // anything: the user asked for the end.
  bool write(const uint8_t* bytes, size_t count) {
    uint32_t stalled = 0;
    for (size_t done = 0; done < count;) {
      if (cancelled_ && cancelled_()) return false;
      const size_t moved = port_.write(bytes + done, std::min(piece_, count - done));
      stalled = moved ? 0 : stalled + pieceWait_;
      if (stalled >= kStallMilliseconds) return fail("Could not write to serial port", kErrorCaption);
      done += moved;
    }
    return true;
  }

  // Returns false so that a step can report and give up in one return statement.
  bool fail(const char* text, const char* caption) {
    messages_.tell(text, caption);
    return false;
  }

 private:
  SerialPort& port_;
  plugin::UserMessages& messages_;
  const CancelTest& cancelled_;
  size_t piece_ = 1;
  uint32_t pieceWait_ = kStallMilliseconds;
};

bool runOnOpenPort(const SerialSettings& settings, const uint8_t* bytes, size_t count, SerialPort& port,
                   plugin::UserMessages& messages, FileReader readFile, const CancelTest& cancelled) {
  Session session(port, messages, cancelled);
  if (!session.apply(settings.primary)) return false;
  if (settings.twoStage) {
    std::string primary;
    if (!readFile(settings.primaryFile, primary))
      return session.fail("Could not open primary transfer file", kErrorCaption);
    if (!session.write(reinterpret_cast<const uint8_t*>(primary.data()), primary.size())) return false;
    if (!session.apply(settings.secondary)) return false;
  }
  return session.write(bytes, count);
}

}  // namespace

namespace {

// Waited for on top of the piece's own time.
constexpr uint32_t kPieceSlackMilliseconds = 500;

uint32_t bitsPerSecond(int speed) { return speed > 0 ? static_cast<uint32_t>(speed) : 1; }

}  // namespace

// A byte takes ten bit times on the line (start, eight bits, stop).
size_t writePieceBytes(int speed) {
  constexpr size_t kSmallestPiece = 4;
  return std::max<size_t>(kSmallestPiece, bitsPerSecond(speed) / 80);
}

// Twice a byte's time on the line per byte, so that a piece that moves at
// all moves whole, and the slack on top.
PortTimeouts timeoutsFor(int speed) {
  PortTimeouts timeouts;
  timeouts.writeMultiplier = (2 * 10 * 1000 + bitsPerSecond(speed) - 1) / bitsPerSecond(speed);
  timeouts.writeConstant = kPieceSlackMilliseconds;
  return timeouts;
}

uint32_t pieceWaitMilliseconds(int speed) {
  const PortTimeouts timeouts = timeoutsFor(speed);
  return static_cast<uint32_t>(writePieceBytes(speed)) * timeouts.writeMultiplier + timeouts.writeConstant;
}

bool readPrimaryFile(const std::string& path, std::string& bytes) {
  // The user is told the download's own message; the reason adds nothing
  // the step's file name does not show.
  std::string unreadable;
  return files::readWholeFile(path, bytes, unreadable);
}

bool serialDownload(const std::string& text, const uint8_t* bytes, size_t count, SerialPort& port,
                    plugin::UserMessages& messages, FileReader readFile, CancelTest cancelled) {
  const SerialSettings settings = readSerialSettings(text);
  if (!port.open(portDeviceName(settings.port))) {
    messages.tell("Could not open serial port", kCaption);
    return false;
  }
  const bool ok = runOnOpenPort(settings, bytes, count, port, messages, readFile, cancelled);
  port.close();
  return ok;
}

}  // namespace zede::downloaders
