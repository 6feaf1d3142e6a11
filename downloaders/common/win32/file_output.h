#pragma once
// The files a download writes. A regular file appears complete or not at
// all: it is written beside its name and moved over it at the end, so a
// failed download never leaves a truncated file in place of a good one. A
// device (NUL, a printer or serial port) is written directly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_outcome.h"

namespace zede::downloaders {

FileOutcome writeWholeFile(const std::string& path, const uint8_t* bytes, size_t count);

// The name the file is written under before it is moved over `path`: unique
// to the process, which downloads one file at a time.
std::string temporaryNameFor(const std::string& path);

}  // namespace zede::downloaders
