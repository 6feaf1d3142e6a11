#include "hex_text.h"
#include "intel_hex_format.h"
#include "read_error.h"

namespace zede::converters {

namespace {

uint16_t hexWord(const char* text) {
  return uint16_t(hexByteLenient(text) << 8 | hexByteLenient(text + 2));
}

}  // namespace

// The type field is not looked at and checksums are not verified: every
// record with a count is data at its 16-bit address, every record without
// one (normally the end record) gives the start address.
bool readIntelHex(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  const char* text = reinterpret_cast<const char*>(data);
  size_t pos = 0;
  while (pos < size) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    if (c != ':') {
      error = "Intel Hex: " + describeCharacter(uint8_t(c)) + " where a record must begin (" +
              textPosition(data, size, pos) + "); records begin with ':'";
      return false;
    }
    const size_t start = pos++;
    // count(2) address(4) type(2) data(2n) checksum(2)
    const size_t count = size - pos >= 2 ? hexByteLenient(text + pos) : 0;
    const size_t needed = 2 + 4 + 2 + 2 * count + 2;
    if (size - pos < needed) {
      error = "Intel Hex: the record at " + textPosition(data, size, start) +
              " is cut short by the end of the file";
      return false;
    }
    const uint16_t address = hexWord(text + pos + 2);
    if (count > 0) {
      uint8_t* out = image.appendSpace(address, count);
      const char* digits = text + pos + 8;
      for (size_t i = 0; i < count; ++i) out[i] = hexByteLenient(digits + 2 * i);
    } else {
      image.addStart(address);
    }
    pos += needed;
  }
  return true;
}

}  // namespace zede::converters
