#pragma once
// The memory image that converters build from files and write back to
// files: a list of segment records in the order they were made. The packed
// payload form (encode/decode) is what crosses the plug-in boundary; the
// converters' readers and writers work on this class.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data_block.h"

namespace zede::plugin {

struct Segment {
  uint32_t address = 0;  // the record's int32 address field, as an unsigned bit pattern
  int32_t type = kSegmentData;
  std::vector<uint8_t> data;

  // One past the last byte, computed wide: a record may end at 2^32.
  uint64_t end() const { return uint64_t(address) + data.size(); }
};

// The bytes between the lowest and the highest address of the data records,
// gaps zero-filled, later records over earlier ones.
struct FlatImage {
  uint32_t base = 0;
  std::vector<uint8_t> bytes;
};

class MemoryImage {
 public:
  // Appends data the way a file reader builds an image: bytes that start
  // exactly at the end of the open data record extend it, anything else
  // opens a new record.
  void appendData(uint32_t address, const uint8_t* bytes, size_t count);
  void appendData(uint32_t address, const std::vector<uint8_t>& bytes) {
    appendData(address, bytes.data(), bytes.size());
  }
  // Room for `count` more bytes at `address`, by the same rule as
  // appendData; the caller fills them in place. Readers decode straight into
  // it, so a large file is not copied once more per record.
  uint8_t* appendSpace(uint32_t address, size_t count);
  // Opens a new, empty data record at `address` even where the open one ends
  // there: a reader whose format marks where segments begin.
  void openData(uint32_t address);
  // A start-address record; it also closes the open data record.
  void addStart(uint32_t address);
  // A record taken as it is (decoding, or records of other types), closing
  // the open data record.
  void addSegment(Segment segment);
  // Ends the open data record, so that the next data opens a new one even at
  // the adjacent address (a reader that sees an explicit record break).
  void closeRecord() { open_ = false; }

  const std::vector<Segment>& segments() const { return segments_; }
  bool empty() const { return segments_.empty(); }

  // The last start record's address, when there is one.
  bool startAddress(uint32_t& address) const;

  // Number of data bytes over all data records (overlaps counted twice).
  uint64_t dataSize() const;

  // Lowest address and one past the highest over the data records, those
  // without bytes included (they mark where an image begins or ends);
  // false when there is no data record.
  bool dataRange(uint32_t& low, uint64_t& end) const;

  // Payload length of the packed form: 16 + length for every record.
  uint64_t payloadSize() const;

  // The packed segment list of a format-0 data block's payload.
  std::vector<uint8_t> encode() const;

  // Reads a packed payload. False, with a reason, when a record's header or
  // data runs past the payload or its length is negative; the image is then
  // left empty.
  static bool decode(const uint8_t* payload, size_t size, MemoryImage& image, std::string& error);

  // Flattens the data records. False, with a reason, when the range is
  // larger than maxBytes (a 32-bit address space can ask for 4 GiB).
  bool flatten(FlatImage& flat, uint64_t maxBytes, std::string& error) const;

 private:
  std::vector<Segment> segments_;
  bool open_ = false;
};

}  // namespace zede::plugin
