/*
 * Holds an image as an ordered list of data and start records. Readers build it with the append
 * and add calls, encode() and decode() convert it to and from a flat payload of headers and bytes,
 * and flatten() lays the data records out in one block. The open_ flag, shared by the building
 * calls, tells whether the last record may still grow.
 */
#include "memory_image.h"

#include <cstring>

#include "large_buffer.h"

namespace zede::plugin {

namespace {

// Assembled byte by byte, low byte first, so neither the host's byte order nor alignment matters:
// 34 12 00 00 gives 0x1234.
int32_t readInt32(const uint8_t* p) {
  uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return int32_t(value);
}

void writeInt32(uint8_t* p, uint32_t value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
  p[2] = uint8_t(value >> 16);
  p[3] = uint8_t(value >> 24);
}

}  // namespace

void MemoryImage::appendData(uint32_t address, const uint8_t* bytes, size_t count) {
  uint8_t* space = appendSpace(address, count);
  if (count) std::memcpy(space, bytes, count);
}

// Extends the last record when the address continues it, else opens a new one. After 4 bytes at
// 0x100, an append at 0x104 joins them while one at 0x106 starts a record. The returned pointer
// holds only until the record grows again.
uint8_t* MemoryImage::appendSpace(uint32_t address, size_t count) {
  if (!open_ || segments_.empty() || segments_.back().end() != address) openData(address);
  auto& data = segments_.back().data;
  size_t old = data.size();
  resizeLarge(data, old + count);
  return data.data() + old;
}

void MemoryImage::openData(uint32_t address) {
  Segment segment;
  segment.address = address;
  segment.type = kSegmentData;
  segments_.push_back(std::move(segment));
  open_ = true;
}

void MemoryImage::addStart(uint32_t address) {
  Segment segment;
  segment.address = address;
  segment.type = kSegmentStart;
  segments_.push_back(std::move(segment));
  // Closes the record before it, so later data starts a new one even at an adjoining address and
  // record order is kept.
  open_ = false;
}

void MemoryImage::addSegment(Segment segment) {
  segments_.push_back(std::move(segment));
  open_ = false;
}

// The last start record wins. Without one, address is left as the caller set it, which
// startAddressOrZero relies on for its zero.
bool MemoryImage::startAddress(uint32_t& address) const {
  bool found = false;
  for (const auto& segment : segments_) {
    if (segment.type == kSegmentStart) {
      address = segment.address;
      found = true;
    }
  }
  return found;
}

uint64_t MemoryImage::dataSize() const {
  uint64_t total = 0;
  for (const auto& segment : segments_)
    if (segment.type == kSegmentData) total += segment.data.size();
  return total;
}

bool MemoryImage::dataRange(uint32_t& low, uint64_t& end) const {
  bool any = false;
  for (const auto& segment : segments_) {
    if (segment.type != kSegmentData) continue;
    // The any flag makes the first data record set both bounds, whatever values the caller passed
    // in.
    if (!any || segment.address < low) low = segment.address;
    if (!any || segment.end() > end) end = segment.end();
    any = true;
  }
  return any;
}

uint64_t MemoryImage::payloadSize() const {
  uint64_t total = 0;
  for (const auto& segment : segments_) total += sizeof(SegmentHeader) + segment.data.size();
  return total;
}

std::vector<uint8_t> MemoryImage::encode() const {
  // payloadSize() counts a header for every record, start records included, so the writes below
  // fill the buffer exactly.
  std::vector<uint8_t> payload(payloadSize());
  uint8_t* p = payload.data();
  for (const auto& segment : segments_) {
    writeInt32(p, segment.address);
    writeInt32(p + 4, uint32_t(segment.type));
    writeInt32(p + 8, uint32_t(segment.data.size()));
    writeInt32(p + 12, 0);
    p += sizeof(SegmentHeader);
    if (!segment.data.empty()) std::memcpy(p, segment.data.data(), segment.data.size());
    p += segment.data.size();
  }
  return payload;
}

bool MemoryImage::decode(const uint8_t* payload, size_t size, MemoryImage& image, std::string& error) {
  image = MemoryImage();
  size_t offset = 0;
  while (offset < size) {
    if (size - offset < sizeof(SegmentHeader)) {
      error = "segment record at offset " + std::to_string(offset) + " is cut short";
      image = MemoryImage();
      return false;
    }
    const uint8_t* p = payload + offset;
    int32_t length = readInt32(p + 8);
    offset += sizeof(SegmentHeader);
    // Comparing with the bytes left avoids adding to offset, which could overflow. In a 20-byte
    // payload the first header leaves 4 bytes: a length of 4 passes, 5 fails.
    if (length < 0 || size_t(length) > size - offset) {
      error = "segment record at offset " + std::to_string(offset - sizeof(SegmentHeader)) +
              " has a length of " + std::to_string(length) + " bytes that the payload does not hold";
      image = MemoryImage();
      return false;
    }
    Segment segment;
    segment.address = uint32_t(readInt32(p));
    segment.type = readInt32(p + 4);
    segment.data.assign(payload + offset, payload + offset + length);
    // Added whole rather than appended, so adjoining records stay separate as they were in the
    // payload.
    image.addSegment(std::move(segment));
    offset += size_t(length);
  }
  return true;
}

bool MemoryImage::flatten(FlatImage& flat, uint64_t maxBytes, std::string& error) const {
  flat = FlatImage();
  uint32_t low = 0;
  uint64_t end = 0;
  // No data records is a success with an empty result.
  if (!dataRange(low, end)) return true;
  uint64_t size = end - low;
  if (size > maxBytes) {
    error = "the image spans " + std::to_string(size) + " bytes, more than " +
            std::to_string(maxBytes) + " can be flattened";
    return false;
  }
  flat.base = low;
  flat.bytes.clear();
  // The new bytes are zero, so gaps between records read as zero. Records of 4 bytes at 0x100 and
  // 2 at 0x108 give 10 bytes, with offsets 4 to 7 zero.
  resizeLarge(flat.bytes, size_t(size));
  for (const auto& segment : segments_) {
    if (segment.type != kSegmentData || segment.data.empty()) continue;
    // Copied in record order, so where records overlap the later one wins.
    std::memcpy(flat.bytes.data() + (segment.address - low), segment.data.data(), segment.data.size());
  }
  return true;
}

}  // namespace zede::plugin
