#pragma once
// What the converter tests share: images written compactly, an image shown
// as text so that a failed comparison says what differs, and the read and
// write calls of a converter core.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "converter_core.h"

namespace zede::converters::test {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text);
std::string textOf(const Bytes& bytes);
// "01 00 09" to its bytes (for the binary formats' expectations).
Bytes hexBytes(const std::string& pairs);

// One record of an image: data at an address, a start address, or a record
// of another type.
struct RecordSpec {
  int32_t type;
  uint32_t address;
  Bytes data;
};
RecordSpec data(uint32_t address, Bytes bytes);
RecordSpec start(uint32_t address);

plugin::MemoryImage imageOf(std::initializer_list<RecordSpec> records);

// One line per record: "data 0x100: 01 02 03", "start 0x0", "type 3 0x0: ...".
std::string describe(const plugin::MemoryImage& image);
std::string describe(std::initializer_list<RecordSpec> records);

struct ReadResult {
  bool ok = false;
  std::string error;
  plugin::MemoryImage image;
};
ReadResult readWith(const plugin::ConverterCore& core, const Bytes& file);
ReadResult readWith(const plugin::ConverterCore& core, const std::string& file);

struct WriteResult {
  bool ok = false;
  std::string error;
  Bytes file;
  std::string text() const { return textOf(file); }
};
WriteResult writeWith(const plugin::ConverterCore& core, const plugin::MemoryImage& image,
                      const std::string& settings = "");

}  // namespace zede::converters::test
