#pragma once
// The PDP-11 absolute loader format: binary blocks with a 16-bit load
// address and a checksum, ended by a block that carries the start address.
#include <string>

#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& pdp11Converter();

// The settings string: the largest number of data bytes per block.
struct Pdp11Settings {
  int blockLength;
};

Pdp11Settings parsePdp11Settings(const std::string& settings);
std::string formatPdp11Settings(const Pdp11Settings& settings);

// What the settings page keeps of the block length typed into it when it
// closes: the number, or the default when it is outside the valid range.
int pdp11BlockLengthFromPage(const std::string& typed);

}  // namespace zede::converters
