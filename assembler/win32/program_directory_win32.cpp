/*
 * Finds the folder of the running executable by cutting its path at the last separator, which is
 * dropped: C:\TOOLS\X.EXE gives C:\TOOLS.
 */
#include <windows.h>

#include "program_directory.h"

namespace tarn {

std::optional<std::string> programDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return std::nullopt;  // none, or cut short
  std::string self(path, length);
  const std::size_t slash = self.find_last_of("\\/");
  if (slash == std::string::npos) return std::nullopt;
  return self.substr(0, slash);
}

}  // namespace tarn
