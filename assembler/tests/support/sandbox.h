#pragma once
// Runs the assembler in-process inside a private temporary directory, or
// on files held in memory.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembly.h"

namespace tarn {
class MemoryFiles;
}

namespace tarn::test {

struct ConsoleError {
  std::string file;
  int line;
  int column;
  std::string text;  // the message code when no message file is found
};

struct RunResult {
  int status = -1;
  std::string console;
  std::string diagnostics;  // the standard error of the native command line
  std::vector<ConsoleError> errors;  // the "%s %d:%d %s" lines
};

class Sandbox {
 public:
  // In memory, the names are the files' whole names (no folder holds them)
  // and folders need not be made.
  enum class Storage { Disk, Memory };
  explicit Sandbox(Storage storage = Storage::Disk);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The folder on disk; empty in memory.
  const std::string& dir() const { return dir_; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void makeDir(const std::string& name) const;
  // Every regular file name in the directory, sorted.
  std::vector<std::string> files() const;
  // In memory: every write to the file of this name fails.
  void failWritesTo(const std::string& name) const;

  // Environment of the runs; no search path by default, so messages show
  // their codes and nothing outside the sandbox is found.
  std::optional<std::string> zede, path;
  std::optional<std::string> programDir;  // none: the program lies nowhere
  std::optional<std::string> sourceDateEpoch = std::string("932662231");
  bool reusePass1Results = true;

  RunResult run(const std::vector<std::string>& args) const;
  // As the native program reads its command line, in either form.
  RunResult runCommand(const std::vector<std::string>& args) const;

 private:
  RunEnvironment environment() const;
  std::string dir_;
  std::unique_ptr<MemoryFiles> memory_;
};

std::vector<ConsoleError> parseConsoleErrors(const std::string& console);

// Assembles `source` as PROG.ASM, in memory, and returns the run with its
// object decoded.
struct Assembled {
  RunResult run;
  std::string muf;  // empty when no object file was left
  std::map<uint32_t, uint8_t> bytes;  // byte address -> byte, from the object
  std::vector<int> errorCodes() const;
  std::vector<uint8_t> code() const;  // bytes in address order
};

Assembled assemble(const std::string& source, const std::map<std::string, std::string>& extraFiles = {},
                   const std::vector<std::string>& extraArgs = {});

}  // namespace tarn::test
