#pragma once
// Within the Motorola S core: the record kinds per address size and the
// writer behind the converter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::converters {

constexpr size_t kMaxSRecordCount = 255;

struct SRecordKind {
  int addressBytes;
  char dataType;  // S1, S2, S3
  char endType;   // S9, S8, S7
};

// The kind of the settings' address size code (1 to 3).
const SRecordKind& sRecordKind(int addressSize);

bool writeMotorolaS(const plugin::MemoryImage& image, const std::string& settings,
                    std::vector<uint8_t>& out, std::string& error);

}  // namespace zede::converters
