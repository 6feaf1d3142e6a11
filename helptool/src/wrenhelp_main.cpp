// The native wrenhelp: the command-line mode only (the window is Win32).
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "command_line.h"

namespace {

// The /proc link names the running executable however it was started. Where it cannot be read,
// argv[0] is made absolute against the current directory; if that fails too, the result is empty.
std::string programDirectory(const char* argv0) {
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) self = std::filesystem::absolute(argv0, failed);
  return failed ? std::string() : self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return wrenhelp::runCommandLine(args, programDirectory(argv[0]), false, std::cout, std::cerr);
}
