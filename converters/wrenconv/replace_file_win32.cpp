#include <windows.h>

#include "file_io.h"

namespace zede::wrenconv {

// rename() on Windows refuses an existing target.
bool replaceFile(const std::string& temporary, const std::string& target, std::string& error) {
  if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  error = "cannot put the output in place as " + target + " (Windows error " + std::to_string(GetLastError()) + ")";
  return false;
}

}  // namespace zede::wrenconv
