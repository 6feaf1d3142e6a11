#pragma once
// Writes the MUF object records of pass 2: the header block, data records
// of up to 32 bytes with their checksums, title comments and the end.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "run_clock.h"

namespace tarn {

struct MufHeader {
  bool hasProcessor = false;
  std::string processorName;  // the 31-byte name field
  int revision = 0;
  std::string title;  // 29 characters
  std::string banner;
  RunClock clock;
  unsigned unitBits = 8;
  int addressSize = 2;
  bool msbFirst = true;
  uint32_t lowest = 0;
  uint32_t size = 0;
};

class MufWriter {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Without a sink every call does nothing (no object file wanted).
  void attach(Sink sink) { sink_ = std::move(sink); }
  bool active() const { return static_cast<bool>(sink_); }

  void begin(const MufHeader& header);
  // A byte emitted in pass 2; `location` is the location counter after it.
  // Only while active(): the caller asks once for all the bytes of a field.
  void dataByte(uint8_t byte, uint32_t location) {
    buffer_[buffered_++] = byte;
    if (buffered_ == buffer_.size()) flush(true, location);
  }
  // Bytes emitted one after another from `location` on.
  void dataBytes(const uint8_t* bytes, std::size_t count, uint32_t location) {
    for (std::size_t i = 0; i < count; ++i) dataByte(bytes[i], location + static_cast<uint32_t>(i) + 1);
  }
  void locationChange(uint32_t location);
  void titleChange(const std::string& title, const std::string& chapter);
  void end(std::optional<uint32_t> startAddress);

  static std::string hex2(unsigned v);
  static std::string hex8(uint32_t v);
  static std::string counted(const std::string& text);

 private:
  void flush(bool continuation, uint32_t location);
  void put(std::string_view text) { sink_(text); }

  Sink sink_;
  std::array<uint8_t, 32> buffer_{};  // the data bytes of the next record
  std::size_t buffered_ = 0;
  uint32_t startAddress_ = 0;
  bool continuation_ = false;
};

}  // namespace tarn
