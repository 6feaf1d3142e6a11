#include "image_runs.h"
#include "hex_text.h"
#include "intel_hex_converter.h"
#include "intel_hex_format.h"
#include "output_size.h"

namespace zede::converters {

namespace {

// ":" count(2) address(4) type(2) data checksum(2) LF
constexpr uint64_t kLineOverhead = 12;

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

}  // namespace

bool writeIntelHex(const plugin::MemoryImage& image, const std::string& settings,
                   std::vector<uint8_t>& out, std::string& error) {
  const size_t blockLength = size_t(parseIntelHexSettings(settings).blockLength);
  const plugin::RunTotals totals = plugin::countRuns(image, blockLength);
  const uint64_t size = (totals.runs + 1) * kLineOverhead + 2 * totals.bytes;
  if (!outputFits(size, error)) return false;
  out.resize(size_t(size));
  char* p = reinterpret_cast<char*>(out.data());
  // No extended-address records: the address field keeps the low 16 bits.
  plugin::forEachRun(image, blockLength, [&](uint32_t address, const uint8_t* data, size_t count) {
    p = putRecord(p, uint8_t(count), uint16_t(address), kIntelDataRecord, data);
  });
  putRecord(p, 0, uint16_t(plugin::startAddressOrZero(image)), kIntelEndRecord, nullptr);
  return true;
}

}  // namespace zede::converters
