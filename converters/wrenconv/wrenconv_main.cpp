// The native wrenconv: the portable converters linked in.
#include <cstdlib>
#include <iostream>

#ifdef __linux__
#include <unistd.h>
#endif

#include "converter_registry.h"
#include "wrenconv_run.h"

namespace {

// A conversion touches a few buffers as large as the file. In small pages
// the kernel's page faults cost twice the conversion itself; glibc backs
// its large blocks with huge pages when this tunable is set, and it is
// read only at start-up, hence the one re-execution. Where that fails the
// run simply goes on in small pages.
void preferHugePages(char** argv) {
#ifdef __linux__
  if (std::getenv("GLIBC_TUNABLES")) return;
  setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
  execv("/proc/self/exe", argv);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  preferHugePages(argv);
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto source = [](const std::string& modulesDir,
                   std::string& error) -> std::unique_ptr<zede::wrenconv::ConverterSet> {
    if (!modulesDir.empty()) {
      error = "this wrenconv has its converters built in; --modules is for wrenconv.exe, which loads the plug-ins";
      return nullptr;
    }
    return std::make_unique<zede::converters::CoreConverterSet>();
  };
  return zede::wrenconv::runWrenconv(args, source, std::cout, std::cerr);
}
