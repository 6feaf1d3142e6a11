/*
 * Moves one file over another and pushes a file's data to disk, reporting success as true.
 */
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "file_replace.h"

namespace zede::wren {

bool replaceFile(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Reaches only data already handed to the system: bytes still in the stdio buffer need fflush
// first.
bool syncFile(std::FILE* file) { return _commit(_fileno(file)) == 0; }

}  // namespace zede::wren
