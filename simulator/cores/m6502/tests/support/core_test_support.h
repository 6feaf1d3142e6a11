#pragma once
// What the 6502 and Z80 core tests share: the bundled examples assembled by
// our own assembler, and oracle programs run with their output captured.
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::sim::test {

// Assembles examples/<name> with tarn; false, with tarn's console, when it
// leaves no object.
bool assembleExample(const std::string& name, plugin::MemoryImage& image, std::string& error);

// True when `program` is found on PATH.
bool haveProgram(const std::string& program);

// Runs a shell command with `input` on its standard input; its standard
// output, and the exit status in `status`.
std::string runCommand(const std::string& command, const std::string& input, int& status);

// A scratch file that is removed again.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& suffix);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }
  void write(const std::vector<uint8_t>& bytes) const;
  void write(const std::string& text) const;

 private:
  std::string path_;
};

// How many cases an oracle comparison runs: the quick count, or the full
// one when ZEDE_SIM_ORACLE_FULL is set.
unsigned caseCount(unsigned quick, unsigned full);

}  // namespace zede::sim::test
