// wrenconv.exe: the command-line converter over the plug-in DLLs of a
// modules folder (by default the one beside the program).
#include <iostream>
#include <memory>

#include "plugin_converter_set.h"
#include "wrenconv_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto source = [](const std::string& modulesDir,
                   std::string& error) -> std::unique_ptr<zede::wrenconv::ConverterSet> {
    auto set = std::make_unique<zede::wrenconv::PluginConverterSet>();
    if (!set->load(modulesDir.empty() ? zede::wrenconv::modulesBesideProgram() : modulesDir, error)) return nullptr;
    return set;
  };
  return zede::wrenconv::runWrenconv(args, source, std::cout, std::cerr);
}
