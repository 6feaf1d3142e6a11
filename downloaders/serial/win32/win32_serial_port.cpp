#include "win32_serial_port.h"

#include <algorithm>
#include <limits>

namespace zede::downloaders {

static_assert(sizeof(DCB) == 28, "the device-control block is 28 bytes");

// Opened for reading as well as writing, though nothing is read: the line
// settings cannot be read or set through a handle that may only write
// (seen under Wine).
bool Win32SerialPort::open(const std::string& deviceName) {
  port_ = CreateFileA(deviceName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  return port_ != INVALID_HANDLE_VALUE;
}

bool Win32SerialPort::readState() {
  DCB state{};
  state.DCBlength = sizeof state;
  return GetCommState(port_, &state) != FALSE;
}

bool Win32SerialPort::apply(const DeviceControl& control) {
  DCB block{};
  block.DCBlength = control.length;
  block.BaudRate = control.baudRate;
  block.fBinary = control.binary;
  block.fParity = control.parityCheck;
  block.ByteSize = control.byteSize;
  block.Parity = control.parity;
  block.StopBits = control.stopBits;
  return SetCommState(port_, &block) != FALSE;
}

void Win32SerialPort::setTimeouts(const PortTimeouts& timeouts) {
  COMMTIMEOUTS set{timeouts.readInterval, timeouts.readMultiplier, timeouts.readConstant, timeouts.writeMultiplier,
                   timeouts.writeConstant};
  SetCommTimeouts(port_, &set);
}

// A write that times out has still moved what it wrote.
size_t Win32SerialPort::write(const uint8_t* bytes, size_t count) {
  DWORD written = 0;
  WriteFile(port_, bytes, DWORD(std::min<size_t>(count, std::numeric_limits<DWORD>::max())), &written, nullptr);
  return written;
}

void Win32SerialPort::close() {
  if (port_ != INVALID_HANDLE_VALUE) CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
}

}  // namespace zede::downloaders
