#pragma once
// Runs an oracle program for the cores' differential tests: finds it on the
// PATH and runs it with a command script, collecting what it prints.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace zede::sim::test {

// The program's full path, or "" when it is not installed.
inline std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t from = 0;
  while (from <= dirs.size()) {
    const size_t to = std::min(dirs.find(':', from), dirs.size());
    const std::string candidate = dirs.substr(from, to - from) + "/" + name;
    if (to > from && access(candidate.c_str(), X_OK) == 0) return candidate;
    from = to + 1;
  }
  return "";
}

// A folder of the test's own for the scripts and what the oracle prints, so
// that tests running at the same time (other trees' too) never share a file.
// Kept, and named, when the test failed, for a look at what differed.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = ::testing::TempDir() + "zede-sim-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
  }
  ~ScratchDirectory() {
    if (path_.empty()) return;
    if (::testing::Test::HasFailure()) {
      std::printf("the oracle's scripts and output are in %s\n", path_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool made() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Standard output and error of `command` (a shell command line of our own
// making: the paths in it are the test's scratch files). An oracle that
// hangs is stopped after fifteen minutes (the long runs take five).
inline std::string runCapturing(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(("timeout 900 " + command + " 2>&1").c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Runs `command` with the path of the script, written to `path`, after it,
// and nothing on its input.
inline std::string runScript(const std::string& command, const std::string& script, const std::string& path) {
  writeText(path, script);
  return runCapturing(command + " '" + path + "' < /dev/null");
}

}  // namespace zede::sim::test
