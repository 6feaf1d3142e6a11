#pragma once
// Running a compiler module: a simple module's command line, or a scripted
// module's compilation script, in the work directory.
#include <string>

#include "module_entry.h"
#include "path_variables.h"
#include "process_runner.h"

namespace zede::wren {

// Where a build runs: the installation, the work directory and the runner
// that starts programs there.
struct BuildSite {
  std::string wrenPath;
  std::string workPath;
  ProcessRunner& runner;
};

// The names of the source being built.
struct ModuleSource {
  std::string file;  // $(srcfile): the name up to its last "."
  std::string ext;   // $(srcext)
  std::string path;  // $(srcpath): its directory, empty when never saved
};

constexpr char kCouldNotExecuteCompiler[] = "Could not execute compiler.\nPlease verify that the command line is correct.";

// 0 on success; otherwise the runner's code or -1, with the reason in
// message. capturePath receives the capture file's path when the module
// captured any output.
int runModule(const BuildSite& site, const ModuleEntry& module, const ModuleSource& source,
              std::string& capturePath, std::string& message);

// The variables module texts receive.
PathValues moduleValues(const BuildSite& site, const ModuleSource& source);

// A module's command line with the variables of that kind of text, and its
// environment entries, if any, as the program's whole environment; the
// output is captured.
int runModuleCommandLine(const BuildSite& site, const ModuleEntry& module, const PathValues& values,
                         PathText commandLineKind, std::string& capturePath);

// The compilation script alone: the module's environment block read as
// commands.
int runCompilationScript(const BuildSite& site, const ModuleEntry& module, const ModuleSource& source,
                         std::string& capturePath, std::string& message);

}  // namespace zede::wren
