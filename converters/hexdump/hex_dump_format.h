#pragma once
// The hex dump text on its own, also the body of a processor file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::converters {

constexpr size_t kHexDumpBytesPerLine = 39;

// The digits of all pairs, as one data record at address 0.
bool readHexDump(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error);
bool writeHexDump(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                  std::string& error);
// The text of `size` bytes.
bool writeHexDumpText(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out, std::string& error);

}  // namespace zede::converters
