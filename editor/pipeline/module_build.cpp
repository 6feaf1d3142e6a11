/*
 * Runs one assembler or compiler module for the build currently lent to ModuleBuild and turns its
 * captured output into error markers and a result text. The module comes from its language's
 * table; its run leaves a capture file, which is parsed into the build's documents before further
 * outputs are copied beside the source. Each stage that fails ends the run early, with the reason
 * in the result text. The tables outlive single builds, while the lent request, environment and
 * result are there only during a build slot.
 */
#include "module_build.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <string>

#include "document_error_sink.h"
#include "fixed_text.h"
#include "language_handler.h"
#include "path_variables.h"
#include "run_module.h"
#include "text_file.h"
#include "work_directory.h"

namespace zede::wren {

namespace {

struct Failures {
  const char* couldNotRun;
  const char* couldNotRead;
};
constexpr Failures kAssemblerFailures{"Could not execute assembler", "Could not get assembler output"};
constexpr Failures kCompilerFailures{kCouldNotExecuteCompiler, "Could not get compiler output"};

// OTHERNAMES: further outputs copied next to the source; a file that is
// missing or cannot be written is passed over.
void copyOtherOutputs(const ModuleEntry& module, const PathValues& values, const std::string& workPath,
                      const std::string& sourceDirectory) {
  // Without a further semicolon, substr takes the whole rest and names becomes empty, which ends
  // the loop. "a.map;;b.sym" gives a.map, an empty name that is skipped, and b.sym.
  std::string_view names = module.otherNames;
  while (!names.empty()) {
    size_t end = names.find(';');
    char name[256];
    copyText(name, names.substr(0, end));
    names = end == std::string_view::npos ? std::string_view{} : names.substr(end + 1);
    // Expansion comes after the split, so a semicolon inside an expanded value does not divide a
    // name.
    expandPathText(name, PathText::AssemblerModuleText, values);
    if (!name[0]) continue;
    std::string bytes;
    if (readTextFile(workPath + kPathSeparator + name, bytes))
      writeTextFile(sourceDirectory + kPathSeparator + name, bytes);
  }
}

// A program that inherited the capture may hold it a moment after the
// compiler ended; a file that is there but cannot be opened yet is tried
// again for a while.
std::FILE* openCapture(const std::string& path) {
  constexpr int kAttempts = 40;
  constexpr auto kPause = std::chrono::milliseconds(50);
  for (int attempt = 1;; ++attempt) {
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) return file;
    // A missing file ends the wait at once, since waiting is only for one that exists but is held.
    // Otherwise 40 attempts with 39 pauses of 50 ms give up after about two seconds.
    if (errno == ENOENT || attempt == kAttempts) return nullptr;
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace

ModuleTable& ModuleTables::of(std::string_view key) {
  auto it = tables_.find(key);
  if (it == tables_.end()) it = tables_.emplace(std::string(key), ModuleTable{}).first;
  return it->second;
}

std::vector<std::string> ModuleTables::namesOf(std::string_view key) const {
  std::vector<std::string> names;
  auto it = tables_.find(key);
  if (it != tables_.end())
    for (const ModuleEntry& module : it->second) names.emplace_back(module.name);
  return names;
}

int32_t ModuleBuild::runModule(ModuleRunKind kind, const LanguageInfo& language, const std::string& moduleName,
                               const std::string& mainSource, const std::string& sourceDirectory,
                               std::string& result) {
  const bool assembler = kind == ModuleRunKind::Assembler;
  const Failures& failures = assembler ? kAssemblerFailures : kCompilerFailures;
  // Lent sets and clears the three build pointers together, so testing the request also covers the
  // environment and the result used below.
  if (!build_.request || !language.moduleFile) {
    result = failures.couldNotRun;
    return -2;
  }
  BuildEnvironment& environment = *build_.environment;
  const ModuleEntry* module = selectModule(tables_.of(language.moduleFile), moduleName);
  if (!module) {
    // An assembler build with an empty table has no command line to start.
    result = assembler ? failures.couldNotRun : "Invalid compiler name";
    return assembler ? kRunStartFailed : -1;
  }

  const std::string& workPath = environment.work.path();
  const PathValues values = moduleValues(build_.request->wrenPath, workPath, mainSource, sourceDirectory);

  std::string capturePath;
  // The compiler branch names the namespace because this method would otherwise hide the free
  // function; that call receives result for its own failure text.
  if (assembler) {
    // An assembler module is always run as its command line.
    int code = runModuleCommandLine(environment.runner, *module, values, PathText::AssemblerModuleText, capturePath);
    if (code != 0) {
      result = failures.couldNotRun;
      return code;
    }
  } else if (int code = wren::runModule(environment.runner, *module, values, capturePath, result)) {
    return code;
  }

  // A run can succeed and still leave the path empty, as a script without execr does; that counts
  // as unreadable output.
  std::FILE* capture = capturePath.empty() ? nullptr : openCapture(capturePath);
  if (!capture) {
    result = failures.couldNotRead;
    return -2;
  }
  DocumentErrorSink sink(environment.documents, build_.result->touched, build_.result->reported);
  std::string fatal;
  int errors = parseErrors(capture, mainSource, sourceDirectory, module->errorPatternLines(), sink, fatal);
  std::fclose(capture);
  // Markers made before the fatal message stay in the build's result, but no outputs are copied.
  if (errors == kFatalMessageFound) {
    result = "Fatal error: " + fatal;
    return -2;
  }

  copyOtherOutputs(*module, values, workPath, sourceDirectory);
  char objectName[256];
  copyText(objectName, module->objectName);
  expandPathText(objectName, PathText::AssemblerModuleText, values);
  // Two lines: the object's path, then its format number. They are filled in even when errors is
  // above zero, so the caller must look at the returned count too.
  result = workPath + kPathSeparator + objectName + "\n" + std::to_string(module->objectFormat);
  return errors;
}

}  // namespace zede::wren
