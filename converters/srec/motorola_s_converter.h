#pragma once
// Motorola S-records: one address size per written file (S1/S9, S2/S8 or
// S3/S7), all three accepted in one file when reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& motorolaSConverter();

// The reader on its own, for the HiWare import, which reads the burner's
// S-records the same way.
bool readMotorolaS(const uint8_t* data, size_t size, zede::plugin::MemoryImage& image, std::string& error);

// The settings string "m+L": address size code and block length.
struct MotorolaSSettings {
  int addressSize;  // 1 = 16-bit, 2 = 24-bit, 3 = 32-bit addresses
  int blockLength;
};

MotorolaSSettings parseMotorolaSSettings(const std::string& settings);
std::string formatMotorolaSSettings(const MotorolaSSettings& settings);

// What the settings page keeps of the block length typed into it when it
// closes: the number, or the default when it is outside the valid range.
int motorolaSBlockLengthFromPage(const std::string& typed);

}  // namespace zede::converters
