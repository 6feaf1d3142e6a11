#include "serial_download.h"

#include <algorithm>
#include <cstdio>

namespace zede::downloaders {

namespace {

constexpr char kCaption[] = "Serial Download";
constexpr char kErrorCaption[] = "Error";

// Runs the steps on an opened port; the caller closes it whatever happens.
class Session {
 public:
  Session(SerialPort& port, DownloadMessages& messages) : port_(port), messages_(messages) {}

  bool apply(const LineSettings& line) {
    if (!port_.readState()) return fail("Could not get serial port settings", kCaption);
    if (!port_.apply(deviceControlFor(line))) return fail("Could not set serial port settings", kCaption);
    port_.setTimeouts(timeoutsFor(line.speed));
    piece_ = writePieceBytes(line.speed);
    return true;
  }

  // A piece that moves no byte within its time-out ends the download; one
  // that moves some goes on from there.
  bool write(const uint8_t* bytes, size_t count) {
    for (size_t done = 0; done < count;) {
      const size_t moved = port_.write(bytes + done, std::min(piece_, count - done));
      if (moved == 0) return fail("Could not write to serial port", kErrorCaption);
      done += moved;
    }
    return true;
  }

  bool fail(const char* text, const char* caption) {
    messages_.tell(text, caption);
    return false;
  }

 private:
  SerialPort& port_;
  DownloadMessages& messages_;
  size_t piece_ = 1;
};

bool runOnOpenPort(const SerialSettings& settings, const uint8_t* bytes, size_t count, SerialPort& port,
                   DownloadMessages& messages, FileReader readFile) {
  Session session(port, messages);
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

// A byte takes ten bit times on the line (start, eight bits, stop).
size_t writePieceBytes(int speed) {
  constexpr size_t kSmallestPiece = 64;
  const size_t perSecond = speed > 0 ? static_cast<size_t>(speed) / 10 : 0;
  return std::max(kSmallestPiece, perSecond);
}

// Twice a byte's time on the line per byte, so that a piece that moves at
// all moves whole, and the stall time on top.
PortTimeouts timeoutsFor(int speed) {
  PortTimeouts timeouts;
  const uint32_t bitsPerSecond = speed > 0 ? static_cast<uint32_t>(speed) : 1;
  timeouts.writeMultiplier = (2 * 10 * 1000 + bitsPerSecond - 1) / bitsPerSecond;
  timeouts.writeConstant = kStallMilliseconds;
  return timeouts;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes.clear();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool serialDownload(const std::string& text, const uint8_t* bytes, size_t count, SerialPort& port,
                    DownloadMessages& messages, FileReader readFile) {
  const SerialSettings settings = readSerialSettings(text);
  if (!port.open(portDeviceName(settings.port))) {
    messages.tell("Could not open serial port", kCaption);
    return false;
  }
  const bool ok = runOnOpenPort(settings, bytes, count, port, messages, readFile);
  port.close();
  return ok;
}

}  // namespace zede::downloaders
