#include "build_run.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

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
  Run(BuildRequest request, BuildEnvironment& environment, BuildResult& result)
      : request_(std::move(request)), environment_(environment), result_(result), progress_(environment.progress) {}

  BuildOutcome run();

 private:
  BuildOutcome fail(std::string message) {
    if (message.size() > kBuildMessageMax) message.resize(kBuildMessageMax);
    result_.message = std::move(message);
    environment_.plugins.release();
    return BuildOutcome::Failure;
  }
  bool cancelled() {
    if (!progress_.cancelled()) return false;
    environment_.plugins.release();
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
    result_.success = true;
    return BuildOutcome::Success;
  }
  const std::string& workPath() const { return environment_.work.path(); }
  bool copyInputFiles();
  BuildOutcome runSteps(const std::string& handlerResult);
  bool runStep(const BuildStep& step, const PathValues& values, std::string& failure);

  BuildRequest request_;
  BuildEnvironment& environment_;
  BuildResult& result_;
  BuildProgress& progress_;
  bool phaseShown_ = false;
  int range_ = 0;
  int advanced_ = 0;
  std::vector<InputFile> files_;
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
    std::string source = request_.sourceDirectory + kPathSeparator + file.name;
    std::string destination = workPath() + kPathSeparator + file.name;
    bool copied = false;
    if (file.flags & kInputOpenInEditor) {
      Document* open = environment_.documents.find((file.flags & kInputUntitled) ? file.name : source);
      copied = open && open->saveToFile(destination, true);
    } else {
      copied = copyWithoutHeader(environment_.documents.languages(), source, destination);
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
      if (word.empty() || *end || !environment_.plugins.convert(static_cast<int32_t>(target), rest.c_str())) {
        failure = "Could not convert data";
        return false;
      }
      return true;
    }
    case StepKind::Download:
      progress_.setPhase("Downloading data");
      progress_.setDetail(0, text);
      splitFirstWord(text, word, rest);
      if (!environment_.plugins.download(word.c_str(), rest.c_str())) {
        failure = "Could not download data";
        return false;
      }
      advance();
      return true;
    case StepKind::Extern:
    case StepKind::Launch: {
      PathValues withData = values;
      withData.dataFile = workPath() + kPathSeparator + kDataFileName;
      if (!writeWholeFile(withData.dataFile, environment_.plugins.payload())) {
        failure = "Could not open temporary file";
        return false;
      }
      if (!expandPathText(text, PathText::StepCommand, withData)) {
        failure = stepTooLong(step);
        return false;
      }
      progress_.setDetail(0, text);
      if (static_cast<StepKind>(step.kind) == StepKind::Extern)
        environment_.runner.runCaptured(text, nullptr, nullptr);
      else
        environment_.runner.runDetached(text, nullptr);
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
  if (!environment_.plugins.load(bytes, format)) return fail("Could not open assembler output");
  if (cancelled()) return BuildOutcome::Cancelled;

  const PathValues values = stepValues(request_.wrenPath, workPath(), request_.mainSource, request_.sourceDirectory,
                                       extensionAfterLastDot(outputPath));
  if (request_.script) {
    for (const BuildStep& step : request_.script->steps()) {
      std::string failure;
      if (!runStep(step, values, failure)) return fail(failure);
      if (cancelled()) return BuildOutcome::Cancelled;
    }
  }
  environment_.plugins.release();
  return succeed();
}

BuildOutcome Run::run() {
  result_.success = false;
  result_.touched.clear();
  result_.reported.clear();
  int steps = request_.script ? request_.script->stepCount() : 0;
  range_ = request_.download ? steps + kPhasesWithScript : kPhasesWithoutScript;
  progress_.setRange(range_);

  phase("Analysing input files");
  Document& document = *request_.document;
  LanguageHandler* handler = document.handler();
  if (!handler || !handler->info().buildable) return fail(kCannotBeBuilt);
  int32_t count = handler->collectInputFiles(document, environment_.documents, files_, request_.sourceDirectory);
  if (cancelled()) return BuildOutcome::Cancelled;
  if (count < 1 || files_.empty()) return fail(kCannotBeBuilt);
  request_.mainSource = files_[0].name;

  phase("Grouping input files");
  if (const InputFile* include = uncopyableInclude(files_))
    return fail("The included file " + include->name +
                " cannot be copied into the work directory: only files in the folder of the source can be");
  progress_.setDetail(0, "Creating output directory");
  std::string message;
  if (!environment_.work.create(message)) return fail(message);
  progress_.setDetail(0, "Copying source files");
  if (!copyInputFiles()) return BuildOutcome::Cancelled;

  phase("Building");
  progress_.setDetail(0, std::string());
  progress_.setDetail(1, std::string());
  std::string result;
  int32_t r;
  {
    ModuleBuild::Lent lent(environment_.modules, request_, environment_, result_);
    r = handler->build(document, request_.mainSource, result, request_.sourceDirectory);
  }
  if (r < 0) {
    if (progress_.cancelled()) return BuildOutcome::Cancelled;
    return fail(result);
  }
  if (r > 0) return fail(kErrorsFound);

  phase("Waiting for user");
  progress_.setDetail(0, std::string());
  if (!request_.download) return succeed();
  if (!request_.autoOutput && !progress_.confirmDownload()) return fail("Download cancelled by user");
  return runSteps(result);
}

}  // namespace

BuildOutcome runBuild(BuildRequest request, BuildEnvironment& environment, BuildResult& result) {
  return Run(std::move(request), environment, result).run();
}

std::string resultText(BuildOutcome outcome, const BuildResult& result) {
  switch (outcome) {
    case BuildOutcome::Cancelled: return "Assembly canceled";
    case BuildOutcome::Success: return "Assembly successful";
    case BuildOutcome::Failure: break;
  }
  return result.message;
}

std::string resultBoxText(BuildOutcome outcome, const BuildResult& result) {
  std::string text = resultText(outcome, result);
  for (const ReportedMessage& reported : result.reported)
    if (!reported.marked) text += "\n" + reportedLine(reported);
  return text;
}

}  // namespace zede::wren
