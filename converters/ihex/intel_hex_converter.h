#pragma once
// Intel HEX: data records (type 00) and the end record (type 01), one per
// line, ended by a line feed; extended address records (types 02 and 04)
// and start address records (types 03 and 05) for what lies above 64 KiB.
#include <string>

#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& intelHexConverter();

// The settings string: the largest number of data bytes per record.
struct IntelHexSettings {
  int blockLength;
};

IntelHexSettings parseIntelHexSettings(const std::string& settings);
std::string formatIntelHexSettings(const IntelHexSettings& settings);

// What the settings page keeps of the block length typed into it when it
// closes: the number, or the default when it is outside the valid range.
int intelHexBlockLengthFromPage(const std::string& typed);

}  // namespace zede::converters
