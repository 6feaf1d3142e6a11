/*
 * Finds the running program's directory by resolving the Linux link /proc/self/exe and dropping
 * the file name.
 */
#include "program_directory.h"

#include <filesystem>
#include <system_error>

namespace tarn {

std::optional<std::string> programDirectory() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed || !self.has_parent_path()) return std::nullopt;
  return self.parent_path().string();
}

}  // namespace tarn
