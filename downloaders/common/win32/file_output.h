#pragma once
// The files a download writes. A regular file appears complete or not at
// all (the safe save), so a failed download never leaves a truncated file
// in place of a good one, and a read-only file is not replaced. A device
// (NUL, a printer or serial port) is written directly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_outcome.h"

namespace zede::downloaders {

FileOutcome writeWholeFile(const std::string& path, const uint8_t* bytes, size_t count);

}  // namespace zede::downloaders
