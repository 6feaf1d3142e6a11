/*
 * Runs outside programs for the core tests and hands their results back. An example is assembled
 * in a sandbox directory and its object file read into a memory image, while other commands go
 * through the shell with their input in a scratch file. A command that cannot be started or a
 * scratch file that cannot be written throws, but a command that fails only shows in its status.
 */
#include "core_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "muf_reader.h"
#include "sandbox.h"

namespace zede::sim::test {

bool assembleExample(const std::string& name, plugin::MemoryImage& image, std::string& error) {
  std::ifstream source(std::string(ZEDE_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << source.rdbuf();
  tarn::test::Sandbox sandbox;
  sandbox.zede = std::string(ZEDE_PRO_DIR);
  sandbox.write("PROG.ASM", text.str());
  tarn::test::RunResult run = sandbox.run({"PROG.ASM"});
  // A zero exit status is not enough: the object file must exist too, or the console text becomes
  // the error.
  if (run.status != 0 || !sandbox.exists("PROG.MUF")) {
    error = run.console;
    return false;
  }
  std::string muf = sandbox.read("PROG.MUF");
  converters::MufReader reader(reinterpret_cast<const uint8_t*>(muf.data()), muf.size(), image);
  return reader.read(error);
}

bool haveProgram(const std::string& program) {
  int status = 0;
  runCommand("command -v " + program + " >/dev/null 2>&1", "", status);
  return status == 0;
}

std::string runCommand(const std::string& command, const std::string& input, int& status) {
  // Input comes from a file because popen gives one direction only; the file lives until after
  // pclose.
  ScratchFile in(".in");
  in.write(input);
  FILE* pipe = ::popen((command + " < " + in.path()).c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start " + command);
  std::string output;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  int raw = ::pclose(pipe);
  // A command ended by a signal has no exit code and reports -1.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

ScratchFile::ScratchFile(const std::string& suffix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zede-sim-XXXXXX" + suffix;
  // mkstemps fills in the X's in place and needs the suffix length to find them.
  int fd = ::mkstemps(pattern.data(), int(suffix.size()));
  if (fd < 0) throw std::runtime_error("mkstemps failed");
  ::close(fd);
  path_ = pattern;
}

ScratchFile::~ScratchFile() { std::remove(path_.c_str()); }

void ScratchFile::write(const std::vector<uint8_t>& bytes) const {
  write(std::string(bytes.begin(), bytes.end()));
}

// A full disk must not pass for an oracle that disagrees.
void ScratchFile::write(const std::string& text) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also sees late write errors.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path_);
}

unsigned caseCount(unsigned quick, unsigned full) {
  const char* setting = std::getenv("ZEDE_SIM_ORACLE_FULL");
  // Unset, empty and "0" all choose the quick count.
  return setting && *setting && std::string(setting) != "0" ? full : quick;
}

}  // namespace zede::sim::test
