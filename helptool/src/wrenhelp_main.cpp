// The native wrenhelp: the command-line mode only (the window is Win32).
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "zede_version.h"

namespace {

// Where the templates lie: share/zede beside the bin folder of an
// installation, else beside the program (a build's out/linux/bin).
std::string templateDirectory(const char* argv0) {
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) self = std::filesystem::absolute(argv0, failed);
  if (failed) return std::string();
  const std::filesystem::path shared = self.parent_path().parent_path() / "share" / "zede";
  if (std::filesystem::is_regular_file(shared / "Default.htm", failed)) return shared.string();
  return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Only the native program: wrenhelp.exe answers as it always has.
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::cout << "wrenhelp (ZEDE tools) " ZEDE_TOOLS_VERSION "\n";
    return 0;
  }
  return wrenhelp::runCommandLine(args, templateDirectory(argv[0]), false, std::cout, std::cerr);
}
