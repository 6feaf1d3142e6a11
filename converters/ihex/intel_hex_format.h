#pragma once
// Within the Intel HEX core: the reader and writer behind the converter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::converters {

constexpr uint8_t kIntelDataRecord = 0x00;
constexpr uint8_t kIntelEndRecord = 0x01;
constexpr uint8_t kIntelSegmentBaseRecord = 0x02;
constexpr uint8_t kIntelSegmentStartRecord = 0x03;
constexpr uint8_t kIntelLinearBaseRecord = 0x04;
constexpr uint8_t kIntelLinearStartRecord = 0x05;

bool readIntelHex(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error);
bool writeIntelHex(const plugin::MemoryImage& image, const std::string& settings,
                   std::vector<uint8_t>& out, std::string& error);

}  // namespace zede::converters
