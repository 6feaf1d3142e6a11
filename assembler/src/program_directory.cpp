/*
 * Follows Linux's /proc/self/exe link to the running program's folder and derives the data folder
 * from it; a failed lookup yields no value or the fallback, not an exception.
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

std::optional<std::string> installedDataDirectory() {
  std::optional<std::string> program = programDirectory();
  if (!program) return std::nullopt;
  std::error_code failed;
  // A program in /opt/tarn/bin looks in /opt/tarn/share/zede.
  const std::filesystem::path shared = std::filesystem::path(*program).parent_path() / "share" / "zede";
  // The message file marks the folder as ours.
  if (std::filesystem::is_regular_file(shared / "tarner.txt", failed)) return shared.string();
  return program;
}

}  // namespace tarn
