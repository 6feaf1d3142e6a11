#pragma once
// The binary reader and writer, also used by the EXE converter, which reads
// executables as plain bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::converters {

// The whole file as one data record at address 0 (an empty file too).
bool readBinary(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error);
bool writeBinary(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                 std::string& error);

}  // namespace zede::converters
