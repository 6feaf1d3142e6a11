#pragma once
// One build of a document, as the build thread runs it: the input files
// copied into the work directory, the language handler's build, and for a
// build with download the output file read into a data block and the
// current script's steps run on it. The dialog that shows the progress, the
// plug-ins and the programs started are reached through narrow interfaces,
// so that the editor, the command-line build and the tests share it.
#include <cstdint>
#include <string>
#include <vector>

#include "build_script.h"
#include "document_error_sink.h"
#include "language_handler.h"
#include "process_runner.h"

namespace zede::wren {

class Document;
class OpenDocuments;
class WorkDirectory;

constexpr size_t kBuildMessageMax = 1023;

struct BuildContext {
  WindowHandle progress = nullptr;
  bool download = false;
  bool success = false;
  Document* document = nullptr;
  std::string message;              // at most kBuildMessageMax characters
  std::vector<Document*> touched;   // opened by the error parsing, in order
  std::vector<ReportedMessage> reported;  // every message of the compiler, in order
};

// What the build shows and asks while it runs.
class BuildProgress {
 public:
  virtual ~BuildProgress() = default;
  virtual void setPhase(const char* text) = 0;
  // line 0 or 1
  virtual void setDetail(int line, const std::string& text) = 0;
  // The bar runs from 0 to `steps`, one step at a time.
  virtual void setRange(int steps) = 0;
  virtual void advance() = 0;
  // Tests the cancel event without waiting.
  virtual bool cancelled() = 0;
  // "Press OK to start download, Cancel to quit"; true for OK.
  virtual bool confirmDownload() = 0;
};

// The data block of a build and the plug-ins that work on it.
class BuildPlugins {
 public:
  virtual ~BuildPlugins() = default;
  // A new current block holding the bytes, format -1 when unknown.
  virtual bool load(const std::string& bytes, int32_t format) = 0;
  virtual bool convert(int32_t target, const char* settings) = 0;
  virtual bool download(const char* identifier, const char* settings) = 0;
  virtual std::string payload() const = 0;
  virtual void release() = 0;
};

// What the build takes from the editor's settings.
struct BuildSettings {
  std::string wrenPath;
  bool autoOutput = true;
  const BuildScript* script = nullptr;  // the current script
};

// Everything a build run talks to.
struct BuildServices {
  BuildProgress& progress;
  BuildPlugins& plugins;
  ProcessRunner& runner;
  OpenDocuments& documents;
  WorkDirectory& work;
};

enum class BuildOutcome : int32_t { Cancelled = 0, Success = 1, Failure = 2 };

// The build thread's work; on Cancelled the thread ends without telling the
// dialog, which set the event and waits for it.
BuildOutcome runBuild(BuildContext& context, const BuildSettings& settings, BuildServices& services);

// What the build came to, in one line.
std::string resultText(BuildOutcome outcome, const BuildContext& context);
// The text of the "Result" box: the result, and under it every message the
// compiler reported that no marker in a document shows.
std::string resultBoxText(BuildOutcome outcome, const BuildContext& context);

constexpr char kCannotBeBuilt[] = "This file cannot be built";
constexpr char kErrorsFound[] = "Errors were found in the source, updating files";

}  // namespace zede::wren
