#pragma once
// Running a compiler module: a simple module's command line, or a scripted
// module's compilation script, in the work directory.
#include <string>

#include "module_entry.h"
#include "path_variables.h"
#include "process_runner.h"

namespace zede::wren {

constexpr char kCouldNotExecuteCompiler[] = "Could not execute compiler.\nPlease verify that the command line is correct.";

// Runs the module with the runner, its texts given the values of
// moduleValues. 0 on success; otherwise the runner's code or -1, with the
// reason in message. capturePath receives the capture file's path when the
// module captured any output.
int runModule(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
              std::string& capturePath, std::string& message);

// A module's command line with the variables of that kind of text, and its
// environment entries, if any, as the program's whole environment; the
// output is captured.
int runModuleCommandLine(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
                         PathText commandLineKind, std::string& capturePath);

// The compilation script alone: the module's environment block read as
// commands.
int runCompilationScript(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
                         std::string& capturePath, std::string& message);

}  // namespace zede::wren
