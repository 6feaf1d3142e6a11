#pragma once
// The source line of each address, read from an assembler listing: a line
// that generated code begins with its address and its bytes, and its source
// text follows the fixed-width prefix (24 columns, 32 where the cross
// reference numbers the lines).
#include <cstdint>
#include <map>
#include <string>

namespace zede::downloaders {

// Address of the first byte -> the source text of the line that generated
// it (the first such line where several share an address). Lines that are
// not code lines (headings, assignments, the statistics) are passed over.
std::map<uint32_t, std::string> readListingLines(const std::string& listing);

}  // namespace zede::downloaders
