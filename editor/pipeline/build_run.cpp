#include "build_run.h"

#include <cstdio>
#include <cstdlib>

#include "document.h"
#include "whole_file.h"
#include "module_build.h"
#include "open_documents.h"
#include "path_text.h"
#include "path_variables.h"
#include "source_copy.h"
#include "work_directory.h"

namespace zede::wren {

namespace {

constexpr char kDataFileName[] = "dummy.dat";
// A step's text is kept in 255 characters and expanded into 1,023.
constexpr size_t kExpandedStepMax = 1023;
// Phases before the script's steps: analysis, grouping, building, waiting,
// reading the output and the end.
constexpr int kPhasesWithoutScript = 5;
constexpr int kPhasesWithScript = 6;

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string extensionAfterLastDot(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t separator = lastSeparator(path);
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return std::string();
  return path.substr(dot + 1);
}

class Run {
 public:
  Run(BuildContext& context, const BuildSettings& settings, BuildServices& services)
      : context_(context), settings_(settings), services_(services), progress_(services.progress) {}

  BuildOutcome run();

 private:
  BuildOutcome fail(std::string message) {
    if (message.size() > kBuildMessageMax) message.resize(kBuildMessageMax);
    context_.message = std::move(message);
    services_.plugins.release();
    return BuildOutcome::Failure;
  }
  bool cancelled() {
    if (!progress_.cancelled()) return false;
    services_.plugins.release();
    return true;
  }
  void phase(const char* text) {
    if (phaseShown_) advance();
    phaseShown_ = true;
    progress_.setPhase(text);
  }
  void advance() {
    ++advanced_;
    progress_.advance();
  }
  // The bar is full when the build has done all it had to.
  BuildOutcome succeed() {
    while (advanced_ < range_) advance();
    context_.success = true;
    return BuildOutcome::Success;
  }
  const std::string& workPath() const { return services_.work.path(); }
  bool copyInputFiles();
  BuildOutcome runSteps(const std::string& handlerResult);
  bool runStep(const BuildStep& step, const PathValues& values, std::string& failure);

  BuildContext& context_;
  const BuildSettings& settings_;
  BuildServices& services_;
  BuildProgress& progress_;
  bool phaseShown_ = false;
  int range_ = 0;
  int advanced_ = 0;
  std::vector<InputFile> files_;
  std::string sourceDirectory_;
};

// An include the build cannot copy would be looked for beside the copies,
// where the compiler finds another file or none; the build stops before it
// runs. Names from the root of a drive are read where they are.
const InputFile* uncopyableInclude(const std::vector<InputFile>& files) {
  for (const InputFile& file : files)
    if (!isAbsoluteIncludeName(file.name) && !staysInWorkDirectory(file.name)) return &file;
  return nullptr;
}

bool Run::copyInputFiles() {
  for (const InputFile& file : files_) {
    if (isAbsoluteIncludeName(file.name)) continue;
    std::string source = sourceDirectory_ + kPathSeparator + file.name;
    std::string destination = workPath() + kPathSeparator + file.name;
    bool copied = false;
    if (file.flags & kInputOpenInEditor) {
      Document* open = services_.documents.find((file.flags & kInputUntitled) ? file.name : source);
      copied = open && open->saveToFile(destination, true);
    } else {
      copied = copyWithoutHeader(source, destination);
    }
    if (copied) progress_.setDetail(1, source);
    if (cancelled()) return false;
  }
  return true;
}

// A cut path would send the bytes to another file, so a step whose text
// does not fit once expanded is not run at all.
std::string stepTooLong(const BuildStep& step) {
  const char* kind = stepKindName(static_cast<StepKind>(step.kind));
  char text[kBuildMessageMax + 1];
  std::snprintf(text, sizeof text, "The step \"%s %s\" is longer than %zu characters once its path variables are replaced",
                kind ? kind : "", step.text, kExpandedStepMax);
  return text;
}

bool Run::runStep(const BuildStep& step, const PathValues& values, std::string& failure) {
  char text[kExpandedStepMax + 1];
  std::snprintf(text, sizeof text, "%s", step.text);
  if (!expandPathText(text, PathText::StepText, values)) {
    failure = stepTooLong(step);
    return false;
  }
  std::string word, rest;
  switch (static_cast<StepKind>(step.kind)) {
    case StepKind::Convert: {
      progress_.setPhase("Converting data");
      progress_.setDetail(0, text);
      splitFirstWord(text, word, rest);
      char* end = nullptr;
      long target = std::strtol(word.c_str(), &end, 10);
      if (word.empty() || *end || !services_.plugins.convert(static_cast<int32_t>(target), rest.c_str())) {
        failure = "Could not convert data";
        return false;
      }
      return true;
    }
    case StepKind::Download:
      progress_.setPhase("Downloading data");
      progress_.setDetail(0, text);
      splitFirstWord(text, word, rest);
      if (!services_.plugins.download(word.c_str(), rest.c_str())) {
        failure = "Could not download data";
        return false;
      }
      advance();
      return true;
    case StepKind::Extern:
    case StepKind::Launch: {
      PathValues withData = values;
      withData.dataFile = workPath() + kPathSeparator + kDataFileName;
      if (!writeWholeFile(withData.dataFile, services_.plugins.payload())) {
        failure = "Could not open temporary file";
        return false;
      }
      if (!expandPathText(text, PathText::StepCommand, withData)) {
        failure = stepTooLong(step);
        return false;
      }
      progress_.setDetail(0, text);
      if (static_cast<StepKind>(step.kind) == StepKind::Extern)
        services_.runner.runCaptured(text, nullptr, nullptr);
      else
        services_.runner.runDetached(text, nullptr);
      return true;
    }
  }
  return true;  // a step of no known kind does nothing
}

BuildOutcome Run::runSteps(const std::string& handlerResult) {
  size_t lf = handlerResult.find('\n');
  std::string outputPath = handlerResult.substr(0, lf);
  int32_t format = -1;
  if (lf != std::string::npos && lf + 1 < handlerResult.size())
    format = static_cast<int32_t>(std::strtol(handlerResult.c_str() + lf + 1, nullptr, 10));
  progress_.setDetail(0, outputPath);

  std::string bytes;
  std::string unreadable;
  if (!files::readWholeFile(outputPath, bytes, unreadable)) return fail("Could not open assembler output");
  if (!services_.plugins.load(bytes, format)) return fail("Could not open assembler output");
  if (cancelled()) return BuildOutcome::Cancelled;

  PathValues values;
  values.wrenPath = settings_.wrenPath;
  values.workPath = workPath();
  values.srcPath = sourceDirectory_;
  values.srcFile = nameUpToFirstDot(files_.empty() ? std::string() : files_[0].name);
  values.outExt = extensionAfterLastDot(outputPath);
  if (settings_.script) {
    for (const BuildStep& step : settings_.script->steps()) {
      std::string failure;
      if (!runStep(step, values, failure)) return fail(failure);
      if (cancelled()) return BuildOutcome::Cancelled;
    }
  }
  services_.plugins.release();
  return succeed();
}

BuildOutcome Run::run() {
  context_.success = false;
  context_.touched.clear();
  context_.reported.clear();
  int steps = settings_.script ? settings_.script->stepCount() : 0;
  range_ = context_.download ? steps + kPhasesWithScript : kPhasesWithoutScript;
  progress_.setRange(range_);

  phase("Analysing input files");
  Document& document = *context_.document;
  LanguageHandler* handler = document.handler();
  if (!handler || !handler->info().buildable) return fail(kCannotBeBuilt);
  int32_t count = handler->collectInputFiles(document, files_, sourceDirectory_);
  if (cancelled()) return BuildOutcome::Cancelled;
  if (count < 1 || files_.empty()) return fail(kCannotBeBuilt);

  phase("Grouping input files");
  if (const InputFile* include = uncopyableInclude(files_))
    return fail("The included file " + include->name +
                " cannot be copied into the work directory: only files in the folder of the source can be");
  progress_.setDetail(0, "Creating output directory");
  std::string message;
  if (!services_.work.create(message)) return fail(message);
  progress_.setDetail(0, "Copying source files");
  if (!copyInputFiles()) return BuildOutcome::Cancelled;

  phase("Building");
  progress_.setDetail(0, std::string());
  progress_.setDetail(1, std::string());
  ModuleBuildSite site;
  site.wrenPath = settings_.wrenPath;
  site.workPath = workPath();
  site.runner = &services_.runner;
  site.documents = &services_.documents;
  setModuleBuildSite(&site);
  std::string result;
  int32_t r = handler->build(document, files_[0].name, result, sourceDirectory_);
  setModuleBuildSite(nullptr);
  context_.touched = site.touched;
  context_.reported = site.reported;
  if (r < 0) {
    if (progress_.cancelled()) return BuildOutcome::Cancelled;
    return fail(result);
  }
  if (r > 0) return fail(kErrorsFound);

  phase("Waiting for user");
  progress_.setDetail(0, std::string());
  if (!context_.download) return succeed();
  if (!settings_.autoOutput && !progress_.confirmDownload()) return fail("Download cancelled by user");
  return runSteps(result);
}

}  // namespace

BuildOutcome runBuild(BuildContext& context, const BuildSettings& settings, BuildServices& services) {
  return Run(context, settings, services).run();
}

std::string resultText(BuildOutcome outcome, const BuildContext& context) {
  switch (outcome) {
    case BuildOutcome::Cancelled: return "Assembly canceled";
    case BuildOutcome::Success: return "Assembly successful";
    case BuildOutcome::Failure: break;
  }
  return context.message;
}

std::string resultBoxText(BuildOutcome outcome, const BuildContext& context) {
  std::string text = resultText(outcome, context);
  for (const ReportedMessage& reported : context.reported)
    if (!reported.marked) text += "\n" + reportedLine(reported);
  return text;
}

}  // namespace zede::wren
