// tarn: the ZEDE macro assembler as a console program.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "assembly.h"
#include "program_directory.h"
#ifndef _WIN32
#include "command_front.h"
#endif

namespace {

// An unset variable gives nullopt, while one set to nothing gives an empty string, so runTarn can
// tell them apart.
std::optional<std::string> environmentValue(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // The large blocks of a run (the kept source, its records, the symbols)
  // live until its end. Taken from the heap, they go back to the system
  // with the process at once; mapped one by one, each was unmapped on its
  // own at the end, which cost a ROM-sized run 3 % of its time.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  tarn::RunEnvironment env;
  env.zede = environmentValue("ZEDE");
  env.path = environmentValue("PATH");
  env.sourceDateEpoch = environmentValue("SOURCE_DATE_EPOCH");
#ifdef _WIN32
  // tarn.exe reads its command line as it always has.
  env.programDir = tarn::programDirectory();
  return tarn::runTarn(args, env, std::cout);
#else
  env.programDir = tarn::installedDataDirectory();
  return tarn::runTarnCommand(args, env, std::cout, std::cerr);
#endif
}
