#pragma once
// An image put into a chip's flat 64 KiB of memory, for the cores whose code
// space is that memory.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "memory_image.h"

namespace zede::sim {

// All or nothing: a record past 64 KiB refuses the image before a byte of it
// is copied, so a refused load leaves the memory as it was.
inline bool loadIntoFlatMemory(const plugin::MemoryImage& image, std::array<uint8_t, 0x10000>& memory,
                               const char* cpuName, std::string& error) {
  for (const plugin::Segment& segment : image.segments()) {
    if (segment.type == plugin::kSegmentData && segment.end() > memory.size()) {
      char text[96];
      std::snprintf(text, sizeof text, "a record at 0x%X lies outside the %s's 64 KiB", segment.address, cpuName);
      error = text;
      return false;
    }
  }
  for (const plugin::Segment& segment : image.segments())
    if (segment.type == plugin::kSegmentData)
      std::copy(segment.data.begin(), segment.data.end(), memory.begin() + segment.address);
  return true;
}

}  // namespace zede::sim
