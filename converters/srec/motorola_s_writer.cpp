#include "hex_text.h"
#include "image_runs.h"
#include "motorola_s_converter.h"
#include "motorola_s_format.h"
#include "output_size.h"

namespace zede::converters {

namespace {

// An S0 record without text: count 3, address 0000, checksum. (A count of
// 1 leaves no room for the address and fails every checksum test.)
constexpr char kHeaderLine[] = "S0030000FC\n";
constexpr uint64_t kHeaderLength = sizeof kHeaderLine - 1;

// "S", type, count(2), address, data, checksum(2), LF
uint64_t lineOverhead(int addressBytes) { return 7 + 2 * uint64_t(addressBytes); }

char* putRecord(char* out, char type, int addressBytes, uint32_t address, const uint8_t* data, size_t count) {
  const uint8_t countByte = uint8_t(count + addressBytes + 1);
  uint8_t sum = countByte;
  *out++ = 'S';
  *out++ = type;
  out = putHexByte(out, countByte);
  for (int shift = 8 * (addressBytes - 1); shift >= 0; shift -= 8) {
    const uint8_t b = uint8_t(address >> shift);
    sum = uint8_t(sum + b);
    out = putHexByte(out, b);
  }
  for (size_t i = 0; i < count; ++i) {
    sum = uint8_t(sum + data[i]);
    out = putHexByte(out, data[i]);
  }
  out = putHexByte(out, uint8_t(~sum));
  *out++ = '\n';
  return out;
}

}  // namespace

bool writeMotorolaS(const plugin::MemoryImage& image, const std::string& settings,
                    std::vector<uint8_t>& out, std::string& error) {
  const MotorolaSSettings s = parseMotorolaSSettings(settings);
  const SRecordKind& kind = sRecordKind(s.addressSize);
  // The count field is one byte and also counts the address and the
  // checksum, so the longest blocks (up to 254) do not fit every address
  // size; such runs are cut to the longest a record can hold.
  const size_t blockLength = std::min<size_t>(size_t(s.blockLength), kMaxSRecordCount - kind.addressBytes - 1);
  const plugin::RunTotals totals = plugin::countRuns(image, blockLength);
  const uint64_t size = kHeaderLength + (totals.runs + 1) * lineOverhead(kind.addressBytes) + 2 * totals.bytes;
  if (!outputFits(size, error)) return false;
  out.resize(size_t(size));
  char* p = reinterpret_cast<char*>(out.data());
  for (char c : std::string(kHeaderLine)) *p++ = c;
  plugin::forEachRun(image, blockLength, [&](uint32_t address, const uint8_t* data, size_t count) {
    p = putRecord(p, kind.dataType, kind.addressBytes, address, data, count);
  });
  putRecord(p, kind.endType, kind.addressBytes, plugin::startAddressOrZero(image), nullptr, 0);
  return true;
}

}  // namespace zede::converters
