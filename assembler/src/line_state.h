#pragma once
// What the source line being assembled has done so far: its first error,
// what the listing shows of it, and where else it goes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarn {

struct LineState {
  int error = 0;
  std::size_t errorColumn = 0;
  bool hasLabel = false;
  uint32_t location = 0;  // at its start
  std::array<uint8_t, 32> bytes{};  // its first bytes, for the listing
  std::size_t byteCount = 0;
  bool bytesOverflow = false;  // it emitted more than `bytes` holds
  bool valueListed = false;    // the listing shows `value` instead of bytes
  uint32_t value = 0;
  bool listable = true;
  bool copied = true;  // goes to the expanded source file

  // A line is about to be read, where the listing shows lines or not.
  void read(bool listed) {
    error = 0;
    errorColumn = 0;
    listable = listed;
  }
  // It is a line of the source (no caret line), starting at `at`.
  void starts(uint32_t at, bool copiedToSource) {
    location = at;
    byteCount = 0;
    bytesOverflow = false;
    valueListed = false;
    hasLabel = false;
    copied = copiedToSource;
  }
  void listValue(uint32_t v) {
    valueListed = true;
    value = v;
  }
  void listBytes(const uint8_t* from, std::size_t count) {
    const std::size_t room = bytes.size() - byteCount, listed = count < room ? count : room;
    for (std::size_t i = 0; i < listed; ++i) bytes[byteCount + i] = from[i];  // a few bytes: no library call
    byteCount += listed;
    if (listed < count) bytesOverflow = true;
  }
  // Kept from the listing, shown only where it is.
  void notListed() { listable = false; }
};

}  // namespace tarn
