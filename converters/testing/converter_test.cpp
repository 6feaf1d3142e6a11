/*
 * Builds images from short record lists, runs a converter core's read or write on them, and
 * renders images as text for comparison. Files pass as bytes, and the string forms convert and
 * forward to the byte forms. Results carry the success flag, the error and the output together, so
 * a test can examine a failed call too.
 */
#include "converter_test.h"

#include <cstdio>

namespace zede::converters::test {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes hexBytes(const std::string& pairs) {
  Bytes bytes;
  // Blanks may stand between pairs but not inside one. A single digit left at the end is ignored,
  // and text that is not hex makes std::stoul throw.
  for (size_t i = 0; i + 1 < pairs.size();) {
    if (pairs[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(uint8_t(std::stoul(pairs.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

RecordSpec data(uint32_t address, Bytes bytes) { return {plugin::kSegmentData, address, std::move(bytes)}; }

RecordSpec start(uint32_t address) { return {plugin::kSegmentStart, address, {}}; }

plugin::MemoryImage imageOf(std::initializer_list<RecordSpec> records) {
  plugin::MemoryImage image;
  // The segment takes the address before the type, the reverse of RecordSpec.
  for (const auto& r : records) image.addSegment({r.address, r.type, r.data});
  return image;
}

namespace {

std::string describeRecord(int32_t type, uint32_t address, const Bytes& bytes) {
  // The longest head, a negative ten-digit type with an eight-digit address, needs 28 characters
  // and the terminator.
  char head[48];
  if (type == plugin::kSegmentData)
    std::snprintf(head, sizeof head, "data 0x%X:", unsigned(address));
  else if (type == plugin::kSegmentStart)
    std::snprintf(head, sizeof head, "start 0x%X", unsigned(address));
  else
    std::snprintf(head, sizeof head, "type %d 0x%X:", int(type), unsigned(address));
  std::string line = head;
  for (uint8_t b : bytes) {
    // A blank, two digits and the terminator fill this exactly.
    char pair[4];
    std::snprintf(pair, sizeof pair, " %02X", unsigned(b));
    line += pair;
  }
  return line + "\n";
}

}  // namespace

std::string describe(const plugin::MemoryImage& image) {
  std::string text;
  for (const auto& s : image.segments()) text += describeRecord(s.type, s.address, s.data);
  return text;
}

std::string describe(std::initializer_list<RecordSpec> records) { return describe(imageOf(records)); }

ReadResult readWith(const plugin::ConverterCore& core, const Bytes& file) {
  ReadResult r;
  r.ok = core.read(file.data(), file.size(), r.image, r.error);
  return r;
}

ReadResult readWith(const plugin::ConverterCore& core, const std::string& file) {
  return readWith(core, bytesOf(file));
}

WriteResult writeWith(const plugin::ConverterCore& core, const plugin::MemoryImage& image,
                      const std::string& settings) {
  WriteResult r;
  r.ok = core.write(image, settings, r.file, r.error);
  return r;
}

}  // namespace zede::converters::test
