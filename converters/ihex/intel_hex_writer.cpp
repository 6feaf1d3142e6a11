#include <algorithm>

#include "hex_text.h"
#include "intel_hex_converter.h"
#include "intel_hex_format.h"
#include "output_size.h"

namespace zede::converters {

namespace {

// ":" count(2) address(4) type(2) data checksum(2) LF
constexpr uint64_t kLineOverhead = 12;
constexpr uint64_t kPage = 0x10000;

char* putRecord(char* out, uint8_t count, uint16_t address, uint8_t type, const uint8_t* data) {
  uint8_t sum = uint8_t(count + (address >> 8) + (address & 0xFF) + type);
  *out++ = ':';
  out = putHexByte(out, count);
  out = putHexByte(out, uint8_t(address >> 8));
  out = putHexByte(out, uint8_t(address));
  out = putHexByte(out, type);
  for (uint8_t i = 0; i < count; ++i) {
    sum = uint8_t(sum + data[i]);
    out = putHexByte(out, data[i]);
  }
  out = putHexByte(out, uint8_t(-sum));
  *out++ = '\n';
  return out;
}

// Calls line(address, bytes, count, upperChanged) for every data line: each
// record cut into runs of at most the block length that never cross a
// 64 KiB boundary, so a line lies wholly under the upper address written
// before it. upperChanged says the line needs another upper address than
// the line before (the first one: other than 0).
template <typename Line>
void forEachLine(const plugin::MemoryImage& image, size_t blockLength, Line line) {
  uint32_t upper = 0;
  for (const auto& segment : image.segments()) {
    if (segment.type != plugin::kSegmentData) continue;
    const size_t size = segment.data.size();
    for (size_t offset = 0; offset < size;) {
      const uint32_t address = uint32_t(segment.address + offset);
      const size_t count = size_t(std::min<uint64_t>({blockLength, size - offset, kPage - address % kPage}));
      const bool upperChanged = address >> 16 != upper;
      upper = address >> 16;
      line(address, segment.data.data() + offset, count, upperChanged);
      offset += count;
    }
  }
}

}  // namespace

// Images within 64 KiB are written as plain type 00 and 01 records. Data
// above gets type 04 records. The start address then goes into a type 05
// record, as it does when it lies above 64 KiB itself: other tools take the
// end record's address field as a start address only in files without
// extended records, and it holds 16 bits.
bool writeIntelHex(const plugin::MemoryImage& image, const std::string& settings,
                   std::vector<uint8_t>& out, std::string& error) {
  const size_t blockLength = size_t(parseIntelHexSettings(settings).blockLength);
  uint64_t size = kLineOverhead;
  bool extended = false;
  forEachLine(image, blockLength, [&](uint32_t address, const uint8_t*, size_t count, bool upperChanged) {
    size += kLineOverhead + 2 * count + (upperChanged ? kLineOverhead + 2 * 2 : 0);
    extended = extended || address >= kPage;
  });
  uint32_t start = 0;
  const bool hasStart = image.startAddress(start);
  const bool linearStart = hasStart && (extended || start >= kPage);
  if (linearStart) size += kLineOverhead + 2 * 4;
  if (!outputFits(size, error)) return false;
  out.resize(size_t(size));
  char* p = reinterpret_cast<char*>(out.data());
  forEachLine(image, blockLength, [&](uint32_t address, const uint8_t* data, size_t count, bool upperChanged) {
    if (upperChanged) {
      const uint8_t upper[] = {uint8_t(address >> 24), uint8_t(address >> 16)};
      p = putRecord(p, 2, 0, kIntelLinearBaseRecord, upper);
    }
    p = putRecord(p, uint8_t(count), uint16_t(address), kIntelDataRecord, data);
  });
  if (linearStart) {
    const uint8_t bytes[] = {uint8_t(start >> 24), uint8_t(start >> 16), uint8_t(start >> 8), uint8_t(start)};
    p = putRecord(p, 4, 0, kIntelLinearStartRecord, bytes);
  }
  putRecord(p, 0, linearStart ? 0 : uint16_t(start), kIntelEndRecord, nullptr);
  return true;
}

}  // namespace zede::converters
