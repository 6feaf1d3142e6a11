// wrenbuild: the editor's "Assemble/Compile and download" on a source file,
// without the editor, for scripts and continuous integration.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "build_run.h"
#include "document.h"
#include "editor.h"
#include "handler_windows.h"
#include "host_build_plugins.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "open_documents.h"
#include "plugin_host.h"
#include "process_runner_win32.h"
#include "scripts_file.h"
#include "console_message_boxes.h"
#include "console_progress.h"
#include "work_directory.h"
#include "wren_settings.h"

namespace zede::wren {
namespace {

// Runs one build from the command line: run() parses the options, reads the editor's settings,
// loads languages, modules, scripts and plugins, opens the source, and hands everything to
// runBuild. The command line takes precedence over the stored settings for the work path and the
// script. Ctrl+C sets a shared event that the progress object and the process runner are both
// given. The result is printed and becomes the exit status, where errors in the source are kept
// apart from other failures so that a calling script can tell them apart.
enum ExitStatus { kExitSuccess = 0, kExitSourceErrors = 1, kExitFailure = 2 };

constexpr char kUsage[] =
    "Usage: wrenbuild [options] <source file>\n"
    "Builds the source as the editor's \"Assemble/Compile and download\" does.\n"
    "  --script <name>   run this build script instead of the current one\n"
    "  --work <path>     work directory of the build (it must not hold files)\n"
    "  --assemble-only   stop after the assembler or compiler, as \"Assemble/Compile\"\n"
    "  --times           show the seconds since the start before each phase\n";

struct Options {
  std::string source;
  std::string script;
  std::string workPath;
  bool download = true;
  bool times = false;
};

// What Ctrl+C reaches: the build's cancel event, and, for a build that is
// held in a plug-in's call and does not see the event, the work directory
// to clear before the program ends without it.
struct BuildInterrupt {
  HANDLE cancel = nullptr;
  HANDLE finished = nullptr;  // set when the build has returned
  WorkDirectory* work = nullptr;
};

// The one global of the editor's programs, and it must stay: a console
// control handler is called on a thread of its own with no context
// argument, so what it reaches can only be found here. main sets it once,
// before the handler is installed, to a value that outlives the build.
BuildInterrupt* interrupt = nullptr;

// How long a build may take to see the cancellation before it is ended.
constexpr DWORD kCancelGraceMilliseconds = 800;

BOOL WINAPI onConsoleBreak(DWORD kind) {
  if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) return FALSE;
  SetEvent(interrupt->cancel);
  if (WaitForSingleObject(interrupt->finished, kCancelGraceMilliseconds) == WAIT_OBJECT_0) return TRUE;
  interrupt->work->clear();
  std::printf("Assembly canceled\n");
  std::fflush(stdout);
  ExitProcess(kExitFailure);
}

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // The next argument is taken as the value whatever it looks like. When --script or --work
    // comes last, this test fails and the argument ends up in the unknown-option branch, which
    // shows the usage text.
    if ((argument == "--script" || argument == "--work") && i + 1 < argc) {
      (argument == "--script" ? options.script : options.workPath) = argv[++i];
    } else if (argument == "--assemble-only") {
      options.download = false;
    } else if (argument == "--times") {
      options.times = true;
    } else if (argument.rfind("--", 0) == 0 || !options.source.empty()) {
      return false;
    } else {
      options.source = argument;
    }
  }
  return !options.source.empty();
}

std::string programDirectory() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : text.substr(0, cut);
}

std::string fullPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  // When the buffer is too small the function returns the size it needs, so a length of MAX_PATH
  // or more means nothing usable was written and the path is kept as given.
  return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "wrenbuild: %s\n", message.c_str());
  return kExitFailure;
}

// Errors and warnings alike, in the order the compiler reported them.
void printReported(const BuildResult& result) {
  for (const ReportedMessage& reported : result.reported) std::printf("%s\n", reportedLine(reported).c_str());
}

int run(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return kExitFailure;
  }
  WrenSettings wren = readWrenSettings(programDirectory());
  if (!options.workPath.empty()) wren.workPath = fullPath(options.workPath);

  Editor editor;
  editor.startLanguages(std::make_unique<NoHandlerWindows>());
  ModuleBuild& moduleBuild = editor.moduleBuild;
  for (int i = 0; i < editor.languages.count(); ++i)
    if (const char* key = editor.languages.at(i).info().moduleFile) loadModules(editor.modules.of(key), wren.wrenPath, key);

  ScriptList& scripts = editor.scripts;
  const std::string scriptsPath = wren.wrenPath + "\\modules\\scripts.ini";
  if (!loadScripts(scriptsPath, scripts) && options.download)
    return fail("Could not load scripts.\nPlease verify that the file " + scriptsPath + " exists and try again.");
  scripts.selectPositionFromLast(wren.currentScript);
  if (!options.script.empty()) {
    const BuildScript* named = nullptr;
    for (const BuildScript& script : scripts.scripts())
      if (_stricmp(script.name(), options.script.c_str()) == 0) named = &script;
    if (!named) return fail("No build script named \"" + options.script + "\" in " + scriptsPath);
    scripts.setCurrent(named);
  }

  PluginHost& host = editor.plugins;
  if (host.discoverPlugins(wren.wrenPath.c_str()) == 0 && options.download)
    return fail("Could not find any modules.\nPlease verify that the directory " + wren.wrenPath +
                "\\Modules is not empty.");
  for (const DownloaderEntry& downloader : host.downloaders()) answerMessageBoxesOnConsole(downloader.module);
  for (const ConverterEntry& converter : host.converters()) answerMessageBoxesOnConsole(converter.module);

  OpenDocuments& documents = editor.documents;
  Document* main = documents.open(fullPath(options.source));
  if (!main) return fail("Could not open " + options.source);
  if (!main->handler() || !main->handler()->info().buildable) return fail(kCannotBeBuilt);


  BuildRequest request;
  request.document = main;
  request.download = options.download;
  request.autoOutput = wren.autoOutput;
  request.script = scripts.current();
  request.wrenPath = wren.wrenPath;
  request.workPath = wren.workPath;
  if (options.download && request.script) std::printf("Script: %s\n", request.script->name());

  WorkDirectory work(request.workPath, "Choose another work directory with --work.");
  BuildInterrupt breaks{CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr),
                        &work};
  interrupt = &breaks;
  SetConsoleCtrlHandler(onConsoleBreak, TRUE);

  ConsoleProgress progress(breaks.cancel, options.times);
  HostBuildPlugins plugins(host, nullptr);
  Win32ProcessRunner runner(work.path(), breaks.cancel);
  BuildEnvironment environment{runner, plugins, documents, progress, moduleBuild, work};
  BuildResult result;
  BuildOutcome outcome = runBuild(request, environment, result);
  SetEvent(breaks.finished);
  work.clear();

  if (options.times) progress.setPhase("Done");
  std::printf("%s\n", resultText(outcome, result).c_str());
  printReported(result);
  if (outcome == BuildOutcome::Success) return kExitSuccess;
  if (outcome == BuildOutcome::Failure && result.message == kErrorsFound) return kExitSourceErrors;
  return kExitFailure;
}

}  // namespace
}  // namespace zede::wren

int main(int argc, char** argv) { return zede::wren::run(argc, argv); }
