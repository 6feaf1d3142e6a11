/*
 * Gives a fuzz process its own directory, writes input files there, runs the assembler on them and
 * compares two runs that differ only in whether pass-1 results are reused. The first use of
 * scratchDir creates the directory, and writeScratchFile notes each path it writes in one shared
 * set. assembleInScratch raises g_fenced around the run; while it is up, the fopen wrapper at the
 * end refuses to read an existing file that is not in that set. Inputs must therefore be written
 * before the run that reads them.
 */
#include "fuzz_scratch.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "assembly.h"

namespace tarn::fuzz {
namespace {

bool g_fenced = false;

// A run that ends in a crash or a timeout leaves without the atexit
// handler; the next one removes what such runs left behind.
void removeAbandoned(const std::string& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    unsigned long pid = 0;
    // Names without a pid are left alone. A pid of 0 is refused too, because kill would then
    // address this process group instead of one process.
    if (std::sscanf(name.c_str(), "tarn-fuzz-%lu-", &pid) != 1 || pid == 0) continue;
    // Signal 0 only probes. ESRCH means that the process is gone; with EPERM it lives under
    // another user, and its directory stays.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

std::string makeScratchDir() {
  struct stat st;
  std::string base = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
  removeAbandoned(base);
  std::string pattern = base + "/tarn-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) {
    std::perror("tarn fuzz: mkdtemp");
    std::abort();
  }
  // realpath, so that the fence compares like with like.
  char resolved[PATH_MAX];
  if (!::realpath(buf.data(), resolved)) std::abort();
  std::string dir = resolved;
  // A lambda for atexit cannot capture, hence the static. It is constructed before atexit is
  // called, so it is destroyed only after the handler has run.
  static std::string toRemove;
  toRemove = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(toRemove, ignored);
  });
  // Every .INS keeps a file open, and a source may include itself: with a
  // generous descriptor limit that nests thousands deep before it ends, and
  // every level repeats the lines in front of the .INS.
  struct rlimit lim;
  // Lowers the soft limit only, and never raises one that is already smaller.
  if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur > 64) {
    lim.rlim_cur = 64;
    ::setrlimit(RLIMIT_NOFILE, &lim);
  }
  return dir;
}

// The files written by writeScratchFile, as full paths.
std::set<std::string>& inputFiles() {
  static std::set<std::string> files;
  return files;
}

// Relative names, ".." and links are resolved first, so a path is judged by the file it leads to.
bool readable(const char* path) {
  char resolved[PATH_MAX];
  if (!::realpath(path, resolved)) return true;  // fopen fails on its own
  return inputFiles().count(resolved) != 0;
}

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::string& scratchDir() {
  static const std::string dir = makeScratchDir();
  return dir;
}

void writeScratchFile(const std::string& name, std::string_view content) {
  const std::string path = scratchDir() + "/" + name;
  // Must be spelled as realpath would give it. The directory is already resolved, so a plain file
  // name is enough; one with ".." or through a link would not match in readable.
  inputFiles().insert(path);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  if (!content.empty()) std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

int assembleInScratch(const std::vector<std::string>& args, std::string* console, bool reusePass1Results) {
  RunEnvironment env;
  env.workDir = scratchDir();
  env.sourceDateEpoch = "932662231";
  env.reusePass1Results = reusePass1Results;
  std::ostringstream captured;
  // A stream without a buffer drops whatever is written to it.
  std::ostream discard(nullptr);
  g_fenced = true;
  const int status = runTarn(args, env, console ? static_cast<std::ostream&>(captured) : discard);
  g_fenced = false;
  if (console) *console = captured.str();
  return status;
}

void checkPassTwoReuse(const std::vector<std::string>& args, const std::vector<std::string>& outputs) {
  std::string seen[2];
  for (int reuse = 0; reuse < 2; ++reuse) {
    // Without this, an output left by the first run could pass for one of the second.
    for (const std::string& name : outputs) std::remove((scratchDir() + "/" + name).c_str());
    std::string console;
    const int status = assembleInScratch(args, &console, reuse == 1);
    seen[reuse] = std::to_string(status) + "\n" + console;
    for (const std::string& name : outputs) {
      std::ifstream f(scratchDir() + "/" + name, std::ios::binary);
      std::stringstream text;
      if (f) text << f.rdbuf();
      // A missing output is noted as such, so a file that just one of the runs creates counts as a
      // difference.
      seen[reuse] += "\n--- " + name + (f ? "\n" + text.str() : " missing");
    }
  }
  if (seen[0] != seen[1]) {
    std::fprintf(stderr, "pass 2 taking over differs:\n%s\n=== assembling again:\n%s\n", seen[1].c_str(),
                 seen[0].c_str());
    std::abort();
  }
}

// Looks for FILL in either case, with or without the dot, and rejects when in doubt. "FILL.8 12,0"
// stays in: the suffix is skipped, then two digits and a comma follow. "FILL 1000" has too many
// digits, "FILL N" has none, and "FILL 9*999" goes on after its digits.
bool hasSlowFill(std::string_view text) {
  std::string folded(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) folded[i] = foldAscii(text[i]);
  auto at = [&](std::size_t i) { return i < folded.size() ? folded[i] : '\0'; };
  auto endsStatement = [](char c) { return c == '\0' || c == '\n' || c == '\r' || c == ';' || c == '\\'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t found = folded.find("FILL"); found != std::string::npos; found = folded.find("FILL", found + 1)) {
    std::size_t i = found + 4;
    while (at(i) == '.' || isDigit(at(i))) ++i;  // size suffixes
    while (at(i) == ' ' || at(i) == '\t') ++i;
    if (endsStatement(at(i))) continue;  // no count at all
    if (at(i) == '-' || at(i) == '+') ++i;
    std::size_t digits = 0;
    for (; isDigit(at(i)); ++i) ++digits;
    while (at(i) == ' ' || at(i) == '\t') ++i;
    if (digits == 0 || digits > 3 || !(at(i) == ',' || endsStatement(at(i)))) return true;
  }
  return false;
}

}  // namespace tarn::fuzz

// Linked with -Wl,--wrap=fopen: every fopen of the program comes here.
extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
  // Modes beginning with 'r' are fenced, "r+" included; files opened to write or append pass.
  // ENOENT makes a refused file look like one that does not exist.
  if (tarn::fuzz::g_fenced && mode && mode[0] == 'r' && !tarn::fuzz::readable(path)) {
    errno = ENOENT;
    return nullptr;
  }
  return __real_fopen(path, mode);
}
