// The native wrenconv: the portable converters linked in.
#include <algorithm>
#include <iostream>

#include "converter_registry.h"
#include "wrenconv_run.h"
#include "zede_version.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Only the native program: wrenconv.exe answers as it always has.
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::cout << "wrenconv (ZEDE tools) " ZEDE_TOOLS_VERSION "\n";
    return 0;
  }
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
