/*
 * Runs a module through the given runner, choosing between its single command line and its script
 * by the simple flag. Variables are expanded in local copies, so the module's own texts keep them
 * for the next build.
 */
#include "run_module.h"

#include "fixed_text.h"
#include "path_variables.h"

namespace zede::wren {

int runModuleCommandLine(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
                         PathText commandLineKind, std::string& capturePath) {
  char commandLine[256];
  copyText(commandLine, module.commandLine);
  expandPathText(commandLine, commandLineKind, values);

  EnvironmentBlock environment;
  for (const std::string& entry : module.environment.strings()) {
    char expanded[1024];
    copyText(expanded, entry);
    expandPathText(expanded, PathText::EnvironmentEntry, values);
    environment.append(expanded);
  }
  // Without entries data() is null, and the program then gets the editor's own environment instead
  // of an empty one.
  return runner.runCaptured(commandLine, environment.data(), &capturePath);
}

int runModule(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
              std::string& capturePath, std::string& message) {
  if (module.simple) {
    int result = runModuleCommandLine(runner, module, values, PathText::SimpleCommandLine, capturePath);
    if (result != 0) message = kCouldNotExecuteCompiler;
    return result;
  }
  return runCompilationScript(runner, module, values, capturePath, message);
}

}  // namespace zede::wren
