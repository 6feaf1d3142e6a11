#pragma once
// Within the PDP-11 core: the block layout, the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::converters {

// 01 00, byte count (2), address (2), data, checksum (1). The byte count
// covers everything but the checksum; a block without data is the end block.
constexpr size_t kPdp11BlockHeader = 6;

bool readPdp11(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error);
bool writePdp11(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                std::string& error);

}  // namespace zede::converters
