/*
 * Runs the assembler on a set of named files and turns what it prints and writes into values a
 * test can compare. The constructor picks one of two stores, files in memory or a fresh temporary
 * folder, and the file methods branch on whether memory_ is set. environment() passes that store
 * and the public settings to the run, so input has to be written before run() or runCommand() and
 * output read after it. assemble() wraps the whole sequence for one source in a memory sandbox and
 * decodes the object.
 */
#include "sandbox.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "command_front.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "assembly.h"
#include "memory_files.h"
#include "muf_image.h"

namespace tarn::test {
namespace {

std::string makeTempDir() {
#ifdef _WIN32
  static int counter = 0;
  const char* base = std::getenv("TEMP");
  for (;;) {
    std::string dir = std::string(base ? base : ".") + "\\tarn_test_" + std::to_string(_getpid()) + "_" +
                      std::to_string(counter++);
    // _mkdir fails when the folder exists, so a name already taken leads to another turn with the
    // next counter value.
    if (_mkdir(dir.c_str()) == 0) return dir;
  }
#else
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/tarn_test_XXXXXX";
  // mkdtemp creates the folder and overwrites the six X characters inside pattern, which then
  // holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
#endif
}

// Empties a folder before removing it, since rmdir refuses one that still has entries.
void removeTree(const std::string& path) {
  if (DIR* d = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      // Following these two entries would recurse into the same folder again and into its parent,
      // outside the sandbox.
      if (name == "." || name == "..") continue;
      std::string child = path + "/" + name;
      struct stat st;
      if (::stat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) removeTree(child);
      else std::remove(child.c_str());
    }
    ::closedir(d);
  }
  ::rmdir(path.c_str());
}

}  // namespace

Sandbox::Sandbox(Storage storage) {
  if (storage == Storage::Memory) memory_ = std::make_unique<MemoryFiles>();
  else dir_ = makeTempDir();
}

Sandbox::~Sandbox() {
  if (!memory_) removeTree(dir_);
}

void Sandbox::write(const std::string& name, const std::string& content) const {
  if (memory_) return memory_->put(name, content);
  std::ofstream f(dir_ + "/" + name, std::ios::binary);
  f << content;
}

// A missing file reads as an empty string in either store; exists() tells the two cases apart.
std::string Sandbox::read(const std::string& name) const {
  if (memory_) {
    const std::string* content = memory_->find(name);
    return content ? *content : std::string();
  }
  std::ifstream f(dir_ + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Sandbox::exists(const std::string& name) const {
  if (memory_) return memory_->find(name) != nullptr;
  struct stat st;
  return ::stat((dir_ + "/" + name).c_str(), &st) == 0;
}

void Sandbox::makeDir(const std::string& name) const {
  if (memory_) return;
#ifdef _WIN32
  _mkdir((dir_ + "/" + name).c_str());
#else
  ::mkdir((dir_ + "/" + name).c_str(), 0755);
#endif
}

std::vector<std::string> Sandbox::files() const {
  if (memory_) {
    std::vector<std::string> names;
    // A slash marks a file inside a folder, such as inc/A.ASM. Leaving it out matches the disk
    // branch, which lists the top folder only.
    for (const std::string& name : memory_->names())
      if (name.find('/') == std::string::npos) names.push_back(name);
    return names;
  }
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir_.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      struct stat st;
      if (::stat((dir_ + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(d);
  }
  // readdir promises no order, so sorting keeps comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

void Sandbox::failWritesTo(const std::string& name) const {
  if (!memory_) throw std::logic_error("only files in memory fail on purpose");
  memory_->failWritesTo(name);
}

RunEnvironment Sandbox::environment() const {
  RunEnvironment env;
  env.workDir = dir_;
  // Null for a sandbox on disk. The sandbox keeps ownership, so it must outlive the run that uses
  // this pointer.
  env.files = memory_.get();
  env.zede = zede;
  env.path = path;
  env.programDir = programDir;
  env.sourceDateEpoch = sourceDateEpoch;
  env.reusePass1Results = reusePass1Results;
  return env;
}

RunResult Sandbox::run(const std::vector<std::string>& args) const {
  std::ostringstream out;
  RunResult r;
  r.status = runTarn(args, environment(), out);
  r.console = out.str();
  r.errors = parseConsoleErrors(r.console);
  return r;
}

RunResult Sandbox::runCommand(const std::vector<std::string>& args) const {
  std::ostringstream out, err;
  RunResult r;
  r.status = runTarnCommand(args, environment(), out, err);
  r.console = out.str();
  r.diagnostics = err.str();
  r.errors = parseConsoleErrors(r.console);
  return r;
}

std::vector<ConsoleError> parseConsoleErrors(const std::string& console) {
  std::vector<ConsoleError> errors;
  std::istringstream in(console);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    int lineNo = 0, column = 0, consumed = 0;
    // %n is not counted in the result, so a match returns 2. For "PROG.ASM 12:5 1010" blank is 8
    // and consumed is 5, so the text starts at index 14 with "1010". Lines of another shape are
    // skipped.
    if (std::sscanf(line.c_str() + blank + 1, "%d:%d %n", &lineNo, &column, &consumed) != 2 || consumed == 0)
      continue;
    errors.push_back({line.substr(0, blank), lineNo, column, line.substr(blank + 1 + static_cast<std::size_t>(consumed))});
  }
  return errors;
}

std::vector<int> Assembled::errorCodes() const {
  std::vector<int> codes;
  // atoi takes the leading digits and gives 0 for a message that starts with none.
  for (const ConsoleError& e : run.errors) codes.push_back(std::atoi(e.text.c_str()));
  return codes;
}

std::vector<uint8_t> Assembled::code() const {
  std::vector<uint8_t> v;
  // The map iterates by ascending address, but gaps are lost: bytes at 0 and 16 end up side by
  // side.
  for (const auto& [address, b] : bytes) v.push_back(b);
  return v;
}

Assembled assemble(const std::string& source, const std::map<std::string, std::string>& extraFiles,
                   const std::vector<std::string>& extraArgs) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", source);
  for (const auto& [name, content] : extraFiles) box.write(name, content);
  std::vector<std::string> args{"PROG.ASM"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  Assembled a;
  a.run = box.run(args);
  // Without an object file, muf and bytes stay empty.
  if (box.exists("PROG.MUF")) {
    a.muf = box.read("PROG.MUF");
    a.bytes = decodeMufData(a.muf);
  }
  return a;
}

}  // namespace tarn::test
