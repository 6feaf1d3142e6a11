#pragma once
// The command-line mode: wrenhelp --out DIR FILE... publishes the
// documentation of the sources as a site, for builds that publish it.
#include <ostream>
#include <string>
#include <vector>

namespace wrenhelp {

enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// True when the arguments (without the program name) ask for the
// command-line mode rather than the window.
bool wantsCommandLineMode(const std::vector<std::string>& args);

// Templates are looked for in the current directory, then in
// `programDirectory`. Messages go to `out` (what was written) and `err`.
int runCommandLine(const std::vector<std::string>& args, const std::string& programDirectory,
                   bool windowAvailable, std::ostream& out, std::ostream& err);

}  // namespace wrenhelp
