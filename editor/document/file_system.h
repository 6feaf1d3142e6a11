#pragma once
// Whole files as the document and the build read them. Saving goes through
// the safe save of the files library (safe_save.h).
#include <string>

namespace zede::wren {

// Appends the bytes of the file at `path`; false when it cannot be opened or
// read to its end.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace zede::wren
