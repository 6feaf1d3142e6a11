#include <algorithm>

#include "hex_text.h"
#include "intel_hex_format.h"
#include "read_error.h"

namespace zede::converters {

namespace {

uint16_t hexWord(const char* text) {
  return uint16_t(hexByteLenient(text) << 8 | hexByteLenient(text + 2));
}

uint32_t hexLong(const char* text) { return uint32_t(hexWord(text)) << 16 | hexWord(text + 4); }

// What the records read so far leave for the next ones.
struct ReadState {
  uint32_t base = 0;       // the upper address of data records
  bool segmented = false;  // a type 02 set it: addresses wrap within 64 KiB
  bool startGiven = false; // a type 03 or 05 record gave the start address
};

// One record: its 16-bit address field, its data digits and its count.
struct Record {
  uint16_t address;
  const char* digits;
  size_t count;
};

// Data goes where the published format puts it: under a segment base the
// offset wraps at 64 KiB, under a linear base (or none) the address wraps at
// 4 GiB. A record crossing such a wrap continues at its low end.
void placeData(const ReadState& state, const Record& record, plugin::MemoryImage& image) {
  const uint64_t windowStart = state.segmented ? state.base : 0;
  const uint64_t windowSize = state.segmented ? 0x10000 : 0x100000000;
  uint64_t position = state.segmented ? record.address : uint64_t(state.base) + record.address;
  for (size_t done = 0; done < record.count; position = 0) {
    const size_t n = size_t(std::min<uint64_t>(record.count - done, windowSize - position));
    uint8_t* out = image.appendSpace(uint32_t(windowStart + position), n);
    for (size_t i = 0; i < n; ++i) out[i] = hexByteLenient(record.digits + 2 * (done + i));
    done += n;
  }
}

// Types 00 and 01 keep their old reading: a record with a count is data, one
// without (normally the end record) gives the start address, unless a start
// address record has given it.
void readDataOrEnd(ReadState& state, const Record& record, plugin::MemoryImage& image) {
  if (record.count > 0)
    placeData(state, record, image);
  else if (!state.startGiven)
    image.addStart(record.address);
}

void readSegmentBase(ReadState& state, const Record& record, plugin::MemoryImage&) {
  state.base = uint32_t(hexWord(record.digits)) << 4;
  state.segmented = true;
}

void readLinearBase(ReadState& state, const Record& record, plugin::MemoryImage&) {
  state.base = uint32_t(hexWord(record.digits)) << 16;
  state.segmented = false;
}

// CS:IP, as the physical address the processor starts at.
void readSegmentStart(ReadState& state, const Record& record, plugin::MemoryImage& image) {
  image.addStart((uint32_t(hexWord(record.digits)) << 4) + hexWord(record.digits + 4));
  state.startGiven = true;
}

void readLinearStart(ReadState& state, const Record& record, plugin::MemoryImage& image) {
  image.addStart(hexLong(record.digits));
  state.startGiven = true;
}

struct RecordKind {
  uint8_t type;
  int count;  // the data bytes the record must hold, -1 for any
  const char* name;
  void (*read)(ReadState&, const Record&, plugin::MemoryImage&);
};

const RecordKind kRecordKinds[] = {
    {kIntelDataRecord, -1, "data", readDataOrEnd},
    {kIntelEndRecord, -1, "end", readDataOrEnd},
    {kIntelSegmentBaseRecord, 2, "extended segment address", readSegmentBase},
    {kIntelSegmentStartRecord, 4, "start segment address", readSegmentStart},
    {kIntelLinearBaseRecord, 2, "extended linear address", readLinearBase},
    {kIntelLinearStartRecord, 4, "start linear address", readLinearStart},
};

const RecordKind* recordKind(uint8_t type) {
  for (const auto& kind : kRecordKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

std::string hexText(uint8_t value) {
  char text[2];
  putHexByte(text, value);
  return std::string(text, 2);
}

}  // namespace

// Checksums are not verified, and bad digits read as zero.
bool readIntelHex(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  const char* text = reinterpret_cast<const char*>(data);
  ReadState state;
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
    const uint8_t type = hexByteLenient(text + pos + 6);
    const RecordKind* kind = recordKind(type);
    if (!kind) {
      error = "Intel Hex: the record at " + textPosition(data, size, start) + " has type " + hexText(type) +
              "; only types 00 to 05 are known";
      return false;
    }
    if (kind->count >= 0 && count != size_t(kind->count)) {
      error = "Intel Hex: the " + std::string(kind->name) + " record (type " + hexText(type) + ") at " +
              textPosition(data, size, start) + " has a count of " + std::to_string(count) + " instead of " +
              std::to_string(kind->count);
      return false;
    }
    kind->read(state, {hexWord(text + pos + 2), text + pos + 8, count}, image);
    pos += needed;
  }
  return true;
}

}  // namespace zede::converters
