/*
 * Keeps one port handle from open to close, shared by the state, settings, time-out and write
 * calls, and closes it at the latest when the object is destroyed.
 */
#pragma once
// The serial port through the Win32 communications functions.
#include <windows.h>

#include "serial_download.h"

namespace zede::downloaders {

class Win32SerialPort : public SerialPort {
 public:
  ~Win32SerialPort() override { close(); }
  bool open(const std::string& deviceName) override;
  bool readState() override;
  bool apply(const DeviceControl& control) override;
  void setTimeouts(const PortTimeouts& timeouts) override;
  size_t write(const uint8_t* bytes, size_t count) override;
  void close() override;

 private:
  HANDLE port_ = INVALID_HANDLE_VALUE;
};

}  // namespace zede::downloaders
