/*
 * Reads S-record text in one forward pass, adding data and start addresses to the image as it
 * goes. The type digit gives a record's role and address width, which with the count decide how
 * many characters to consume. The first unreadable record ends the pass with an error giving its
 * position, and what earlier records added stays in the image. sRecordKind maps the other way,
 * from a settings code to the digits to write.
 */
#include "hex_text.h"
#include "motorola_s_converter.h"
#include "motorola_s_format.h"
#include "read_error.h"

namespace zede::converters {

namespace {

enum class SRecordRole { kHeader, kData, kEnd };

struct SRecordType {
  SRecordRole role;
  int addressBytes;
};

// By type digit; the digits missing here (S4, S5, S6) cannot be read.
bool sRecordType(char digit, SRecordType& type) {
  switch (digit) {
    case '0': type = {SRecordRole::kHeader, 0}; return true;
    case '1': type = {SRecordRole::kData, 2}; return true;
    case '2': type = {SRecordRole::kData, 3}; return true;
    case '3': type = {SRecordRole::kData, 4}; return true;
    case '7': type = {SRecordRole::kEnd, 4}; return true;
    case '8': type = {SRecordRole::kEnd, 3}; return true;
    case '9': type = {SRecordRole::kEnd, 2}; return true;
    default: return false;
  }
}

// Most significant byte first: "1234" gives 0x12, then 0x12 << 8 | 0x34 = 0x1234. The caller must
// have checked that 2 * bytes characters remain.
uint32_t hexAddress(const char* text, int bytes) {
  uint32_t address = 0;
  for (int i = 0; i < bytes; ++i) address = address << 8 | hexByteLenient(text + 2 * i);
  return address;
}

}  // namespace

const SRecordKind& sRecordKind(int addressSize) {
  static const SRecordKind kinds[] = {{2, '1', '9'}, {3, '2', '8'}, {4, '3', '7'}};
  // A code outside 1 to 3 selects the 16-bit entry, so the index stays inside the table.
  return kinds[addressSize >= 1 && addressSize <= 3 ? addressSize - 1 : 0];
}

// Checksums are not verified; data records that continue the open record
// extend it.
bool readMotorolaS(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  const char* text = reinterpret_cast<const char*>(data);
  size_t pos = 0;
  auto fail = [&](size_t at, const std::string& what) {
    error = "Motorola S: " + what + " (" + textPosition(data, size, at) + ")";
    return false;
  };
  while (pos < size) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    if (c != 'S')
      return fail(pos, describeCharacter(uint8_t(c)) + " where a record must begin; records begin with 'S'");
    const size_t start = pos;
    // The type digit and both count digits are read next without further checks.
    if (size - pos < 4) return fail(start, "the record is cut short by the end of the file");
    SRecordType type;
    if (!sRecordType(text[pos + 1], type))
      return fail(start, "an S" + std::string(1, text[pos + 1]) + " record cannot be read");
    const size_t count = hexByteLenient(text + pos + 2);
    pos += 4;
    // After the count: the S0 text or address, data and checksum take the
    // count in bytes; an end record's count is not used.
    const size_t length = type.role == SRecordRole::kEnd ? 2 * size_t(type.addressBytes) + 2 : 2 * count;
    if (size - pos < length) return fail(start, "the record is cut short by the end of the file");
    if (type.role == SRecordRole::kData) {
      // The count includes address and checksum; a smaller one would make the subtraction below
      // wrap around. In S1060100010203F2, 6 - 2 - 1 leaves 3 data bytes.
      if (count < size_t(type.addressBytes) + 1)
        return fail(start, "the count " + std::to_string(count) + " is too small for the record's address");
      const uint32_t address = hexAddress(text + pos, type.addressBytes);
      const size_t bytes = count - type.addressBytes - 1;
      uint8_t* out = image.appendSpace(address, bytes);
      const char* digits = text + pos + 2 * type.addressBytes;
      for (size_t i = 0; i < bytes; ++i) out[i] = hexByteLenient(digits + 2 * i);
    } else if (type.role == SRecordRole::kEnd) {
      image.addStart(hexAddress(text + pos, type.addressBytes));
    }
    // Header contents and checksums are passed over here unread. An end record does not stop the
    // loop, so data after it is still taken.
    pos += length;
  }
  return true;
}

}  // namespace zede::converters
