#pragma once
// How the record-oriented writers walk an image: every data record cut into
// runs of at most a block length, in record order, and the start address
// that the end record carries.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "memory_image.h"

namespace zede::plugin {

// Calls run(address, bytes, count) for the runs of every data record with
// bytes: offsets 0, L, 2L, ... of the record, the address being the
// record's address plus the offset (wrapping at 32 bits like the field).
template <typename Run>
void forEachRun(const MemoryImage& image, size_t blockLength, Run run) {
  for (const auto& segment : image.segments()) {
    if (segment.type != kSegmentData) continue;
    const size_t size = segment.data.size();
    for (size_t offset = 0; offset < size; offset += blockLength) {
      run(uint32_t(segment.address + offset), segment.data.data() + offset,
          std::min(blockLength, size - offset));
    }
  }
}

// Number of runs forEachRun makes and the data bytes they hold, for sizing
// an output before writing it.
struct RunTotals {
  uint64_t runs = 0;
  uint64_t bytes = 0;
};

inline RunTotals countRuns(const MemoryImage& image, size_t blockLength) {
  RunTotals totals;
  for (const auto& segment : image.segments()) {
    if (segment.type != kSegmentData) continue;
    totals.runs += (segment.data.size() + blockLength - 1) / blockLength;
    totals.bytes += segment.data.size();
  }
  return totals;
}

// The address an end record carries: the last start record's, else 0.
inline uint32_t startAddressOrZero(const MemoryImage& image) {
  uint32_t address = 0;
  image.startAddress(address);
  return address;
}

}  // namespace zede::plugin
