/*
 * Reads the settings from text, opens the port, sends the data and closes the port again. The
 * steps between opening and closing run in order and stop at the first failure, which is told to
 * the user once, where it occurs; the callers above only pass the false on. In a two-stage
 * download the same port sends a file first and then changes its line settings for the data.
 */
#include "serial_download.h"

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
    // Nothing is applied to a port whose state cannot be read.
    if (!port_.readState()) return fail("Could not get serial port settings", kCaption);
    if (!port_.apply(deviceControlFor(line))) return fail("Could not set serial port settings", kCaption);
    return true;
  }

  bool write(const uint8_t* bytes, size_t count) {
    if (port_.write(bytes, count)) return true;
    return fail("Could not write to serial port", kErrorCaption);
  }

  // Returns false so that a step can report and give up in one return statement.
  bool fail(const char* text, const char* caption) {
    messages_.tell(text, caption);
    return false;
  }

 private:
  SerialPort& port_;
  DownloadMessages& messages_;
};

bool runOnOpenPort(const SerialSettings& settings, const uint8_t* bytes, size_t count, SerialPort& port,
                   DownloadMessages& messages, FileReader readFile) {
  Session session(port, messages);
  if (!session.apply(settings.primary)) return false;
  port.setTimeouts(PortTimeouts{});
  // Without a second stage the data goes out at the primary settings.
  if (settings.twoStage) {
    std::string primary;
    if (!readFile(settings.primaryFile, primary))
      return session.fail("Could not open primary transfer file", kErrorCaption);
    if (!session.write(reinterpret_cast<const uint8_t*>(primary.data()), primary.size())) return false;
    // Has to come between the two writes: the file belongs to the primary settings, the data to
    // the secondary.
    if (!session.apply(settings.secondary)) return false;
  }
  return session.write(bytes, count);
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Cleared only after a successful open, so a missing file leaves the caller's string as it was.
  bytes.clear();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before the file is closed.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool serialDownload(const std::string& text, const uint8_t* bytes, size_t count, SerialPort& port,
                    DownloadMessages& messages, FileReader readFile) {
  const SerialSettings settings = readSerialSettings(text);
  // A port that did not open is not closed either.
  if (!port.open(portDeviceName(settings.port))) {
    messages.tell("Could not open serial port", kCaption);
    return false;
  }
  // The result is kept so that the port is closed after success and failure alike.
  const bool ok = runOnOpenPort(settings, bytes, count, port, messages, readFile);
  port.close();
  return ok;
}

}  // namespace zede::downloaders
