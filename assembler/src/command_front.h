#pragma once
// The native program's command line. A first argument that starts with '-'
// means the options a Linux user types (paths with '/', one option per
// file); anything else is the ZEDE command line, read as tarn.exe reads it.
#include <ostream>
#include <string>
#include <vector>

#include "assembly.h"
#include "run_options.h"

namespace tarn {

enum class FrontRequest { kAssemble, kHelp, kVersion, kUsageError };

struct FrontReading {
  FrontRequest request = FrontRequest::kAssemble;
  RunOptions options;
  std::string error;  // for kUsageError
};

// Reads the option form of the command line (its first argument starts
// with '-').
FrontReading readOptionForm(const std::vector<std::string>& args);

extern const char kTarnUsage[];

// The whole native command line: help, version, usage errors (status 2),
// or an assembly in either form.
int runTarnCommand(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out,
                   std::ostream& err);

}  // namespace tarn
