#include "run_module.h"

#include "fixed_text.h"
#include "path_variables.h"

namespace zede::wren {

PathValues moduleValues(const BuildSite& site, const ModuleSource& source) {
  PathValues values;
  values.wrenPath = site.wrenPath;
  values.workPath = site.workPath;
  values.srcPath = source.path;
  values.srcFile = source.file;
  values.srcExt = source.ext;
  return values;
}

int runModuleCommandLine(const BuildSite& site, const ModuleEntry& module, const PathValues& values,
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
  return site.runner.runCaptured(commandLine, environment.data(), &capturePath);
}

int runModule(const BuildSite& site, const ModuleEntry& module, const ModuleSource& source,
              std::string& capturePath, std::string& message) {
  if (module.simple) {
    int result = runModuleCommandLine(site, module, moduleValues(site, source), PathText::SimpleCommandLine,
                                      capturePath);
    if (result != 0) message = kCouldNotExecuteCompiler;
    return result;
  }
  return runCompilationScript(site, module, source, capturePath, message);
}

}  // namespace zede::wren
