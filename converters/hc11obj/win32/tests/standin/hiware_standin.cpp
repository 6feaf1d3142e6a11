// Stand-in for HiWare's linker (HIWARE_LINKER) or burner (HIWARE_BURNER),
// for the import's tests. It checks what the import gives it (command line,
// show-window value, the work files) and answers like the real tool: the
// linker writes dummy.abs, the burner a known dummy.s19. Any check that
// fails is reported on stderr and leaves the tool's output unwritten.
//
// Environment: HIWARE_STANDIN_OBJECT, the object text the linker must find
// in dummy.o; HIWARE_STANDIN_OUTPUT=bad|none, what the burner writes instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "hiware_work_files.h"

namespace {

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string("<missing>");
}

bool writeFile(const char* name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
  return bool(out);
}

int fail(const std::string& why) {
  std::fprintf(stderr, "HiWare stand-in: %s\n", why.c_str());
  return 1;
}

// This program sits in <root>\prog.
[[maybe_unused]] std::string installationRoot() {
  char path[MAX_PATH];
  std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  std::string prog = self.substr(0, self.find_last_of('\\'));
  return prog.substr(0, prog.find_last_of('\\'));
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool startedMinimised() {
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == 14;
}

// The burner's answer: S0 header, two contiguous S1 records at 0x4000 and
// the S9 start record, checksums worked out by hand.
constexpr char kBurnedRecords[] =
    "S00600004844521B\n"
    "S10740008601973961\n"
    "S1054004FFEEC9\n"
    "S9034000BC\n";

}  // namespace

int main(int argc, char** argv) {
  if (!startedMinimised()) return fail("not started with show-window 14");
#if defined(HIWARE_LINKER)
  if (argc != 2 || std::strcmp(argv[1], "dummy.prm") != 0) return fail("linker arguments");
  if (readFile("dummy.prm") != zede::converters::hiwareLinkerParameters(installationRoot()))
    return fail("dummy.prm differs:\n" + readFile("dummy.prm"));
  const std::string object = readFile("dummy.o");
  if (object != environment("HIWARE_STANDIN_OBJECT")) return fail("dummy.o holds " + object);
  return writeFile("dummy.abs", "absolute " + object) ? 0 : fail("cannot write dummy.abs");
#elif defined(HIWARE_BURNER)
  if (argc != 3 || std::strcmp(argv[1], "-f") != 0 || std::strcmp(argv[2], "dummy.brn") != 0)
    return fail("burner arguments");
  if (readFile("dummy.brn") != zede::converters::hiwareBurnerCommands())
    return fail("dummy.brn differs:\n" + readFile("dummy.brn"));
  if (readFile("dummy.abs").rfind("absolute ", 0) != 0) return fail("no dummy.abs from the linker");
  const std::string output = environment("HIWARE_STANDIN_OUTPUT");
  if (output == "none") return 0;
  return writeFile("dummy.s19", output == "bad" ? "S1034000BC\nX9030000FC\n" : kBurnedRecords)
             ? 0
             : fail("cannot write dummy.s19");
#else
#error "build as HIWARE_LINKER or HIWARE_BURNER"
#endif
}
