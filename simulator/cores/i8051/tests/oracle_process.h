#pragma once
// Runs an oracle program for the cores' differential tests: finds it on the
// PATH and runs it with a command script, collecting what it prints.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

inline std::string scratchPath(const std::string& name) { return ::testing::TempDir() + name; }

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Standard output and error of `command` (a shell command line of our own
// making: the paths in it are the test's scratch files).
inline std::string runCapturing(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Runs `command` with the script's path after it, and nothing on its input.
inline std::string runScript(const std::string& command, const std::string& script, const std::string& scriptName) {
  const std::string path = scratchPath(scriptName);
  writeText(path, script);
  return runCapturing(command + " '" + path + "' < /dev/null");
}

}  // namespace zede::sim::test
