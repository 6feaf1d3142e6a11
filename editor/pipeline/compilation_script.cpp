// The compilation script of a scripted module: one command per string of
// its environment block, run in order until one fails.
#include <cstdio>
#include <string>
#include <string_view>

#include "fixed_text.h"
#include "run_module.h"
#include "path_variables.h"
#include "text_file.h"

namespace zede::wren {

namespace {

constexpr char kNoArgument[] = "Script: no argument found";
constexpr char kNoFileOpen[] = "Script: no file open!";
constexpr char kFileAlreadyOpen[] = "Script: File already open!";

class ScriptRun {
 public:
  ScriptRun(ProcessRunner& runner, const std::string& workPath, std::string& capturePath, std::string& message)
      : runner_(runner), workPath_(workPath), capturePath_(capturePath), message_(message) {}
  ~ScriptRun() { closeOutput(); }

  // 0 to go on; otherwise the script's result.
  int run(std::string_view command, const std::string& argument, bool hasArgument);
  // At the end of the script: an output file still open is closed, and
  // must have been written whole.
  int finish();

 private:
  using Command = int (ScriptRun::*)(const std::string& argument, bool hasArgument);
  struct CommandEntry {
    const char* word;
    Command perform;
  };
  static const CommandEntry kCommands[];

  int clear(const std::string&, bool);
  int set(const std::string& argument, bool hasArgument);
  int exec(const std::string& argument, bool hasArgument);
  int execr(const std::string& argument, bool hasArgument);
  int openFile(const std::string& argument, bool hasArgument);
  int writeFile(const std::string& argument, bool hasArgument);
  int appendFile(const std::string& argument, bool hasArgument);
  int closeFile(const std::string&, bool);
  int checkOutputAndArgument(bool hasArgument);

  int fail(const std::string& message) {
    message_ = message;
    return -1;
  }
  // false when what was written did not all reach the file.
  bool closeOutput() {
    if (!output_) return true;
    bool written = !std::ferror(output_);
    written = std::fclose(output_) == 0 && written;
    output_ = nullptr;
    return written;
  }
  int closeWritten() { return closeOutput() ? 0 : fail("Script: could not write " + outputPath_); }
  // A program run by the script may read the output file.
  void flushOutput() {
    if (output_) std::fflush(output_);
  }
  const char* environment() const { return environment_.data(); }

  ProcessRunner& runner_;
  const std::string& workPath_;
  std::string& capturePath_;
  std::string& message_;
  std::FILE* output_ = nullptr;
  std::string outputPath_;
  EnvironmentBlock environment_;
};

const ScriptRun::CommandEntry ScriptRun::kCommands[] = {
    {"clear", &ScriptRun::clear},           {"set", &ScriptRun::set},
    {"exec", &ScriptRun::exec},             {"execr", &ScriptRun::execr},
    {"openfile", &ScriptRun::openFile},     {"writefile", &ScriptRun::writeFile},
    {"appendfile", &ScriptRun::appendFile}, {"closefile", &ScriptRun::closeFile},
};

int ScriptRun::run(std::string_view command, const std::string& argument, bool hasArgument) {
  for (const CommandEntry& entry : kCommands)
    if (equalFolded(command, entry.word)) return (this->*entry.perform)(argument, hasArgument);
  return 0;  // other words are left for other versions of the script language
}

int ScriptRun::clear(const std::string&, bool) {
  environment_.clear();
  return 0;
}

int ScriptRun::set(const std::string& argument, bool hasArgument) {
  if (!hasArgument) return fail(kNoArgument);
  environment_.append(argument);
  return 0;
}

int ScriptRun::exec(const std::string& argument, bool hasArgument) {
  if (!hasArgument) return fail(kNoArgument);
  flushOutput();
  int result = runner_.runCaptured(argument, environment(), nullptr);
  // What the program did is not looked at, but a cancelled build must not
  // go on to run the rest of the script.
  if (result == kRunCancelled) {
    message_ = kCouldNotExecuteCompiler;
    return result;
  }
  return 0;
}

int ScriptRun::execr(const std::string& argument, bool hasArgument) {
  if (!hasArgument) return fail(kNoArgument);
  flushOutput();
  int result = runner_.runCaptured(argument, environment(), &capturePath_);
  if (result != 0) message_ = kCouldNotExecuteCompiler;
  return result;
}

int ScriptRun::openFile(const std::string& argument, bool hasArgument) {
  if (output_) {
    closeOutput();
    return fail(kFileAlreadyOpen);
  }
  if (!hasArgument) return fail(kNoArgument);
  outputPath_ = workPath_ + kPathSeparator + argument;
  output_ = std::fopen(outputPath_.c_str(), "wb");
  if (!output_) return fail("Script: could not open " + outputPath_);
  return 0;
}

// writefile and appendfile need an open file and an argument; without the
// argument the file is closed.
int ScriptRun::checkOutputAndArgument(bool hasArgument) {
  if (!output_) return fail(kNoFileOpen);
  if (hasArgument) return 0;
  closeOutput();
  return fail(kNoArgument);
}

int ScriptRun::writeFile(const std::string& argument, bool hasArgument) {
  if (int failed = checkOutputAndArgument(hasArgument)) return failed;
  std::fputs(argument.c_str(), output_);
  std::fputc('\n', output_);
  return 0;
}

int ScriptRun::appendFile(const std::string& argument, bool hasArgument) {
  if (int failed = checkOutputAndArgument(hasArgument)) return failed;
  std::string text;
  if (!readTextFile(argument, text)) {
    closeOutput();
    return fail("Script: could not open " + argument + "!");
  }
  forEachLine(text, [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::fwrite(line.data(), 1, line.size(), output_);
    std::fputc('\n', output_);
  });
  return 0;
}

int ScriptRun::closeFile(const std::string&, bool) {
  if (!output_) return fail(kNoFileOpen);
  return closeWritten();
}

int ScriptRun::finish() { return closeWritten(); }

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int runCompilationScript(ProcessRunner& runner, const ModuleEntry& module, const PathValues& values,
                         std::string& capturePath, std::string& message) {
  if (module.environment.empty()) {
    message = "Invalid compilation script";
    return -1;
  }
  ScriptRun script(runner, values.workPath, capturePath, message);
  for (const std::string& line : module.environment.strings()) {
    std::string_view text = withoutLineEnd(line);
    size_t wordEnd = 0;
    while (wordEnd < text.size() && !isSeparator(text[wordEnd])) ++wordEnd;
    size_t argumentStart = wordEnd;
    while (argumentStart < text.size() && (text[argumentStart] == ' ' || text[argumentStart] == '\t')) ++argumentStart;

    char argument[1024];
    copyText(argument, text.substr(argumentStart));
    expandPathText(argument, PathText::ScriptArgument, values);
    int result = script.run(text.substr(0, wordEnd), argument, argumentStart < text.size());
    if (result != 0) return result;
  }
  return script.finish();
}

}  // namespace zede::wren
