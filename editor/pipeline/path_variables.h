#pragma once
// Path variables: $(name) texts in command lines, scripts, environment
// entries and step texts, replaced by the directories and names of the
// build. Each kind of text receives its own variables, in a fixed order.
#include <cstddef>
#include <string>
#include <string_view>

namespace zede::wren {

enum class PathVariable { WrenPath, WorkPath, SrcPath, SrcFile, SrcExt, OutExt, DataFile };

// "$(wrenpath)" and so on; the names are case-sensitive.
const char* pathVariableName(PathVariable variable);

// Values of one build; directories without a trailing separator.
struct PathValues {
  std::string wrenPath;
  std::string workPath;
  std::string srcPath;
  std::string srcFile;
  std::string srcExt;
  std::string outExt;
  std::string dataFile;

  const std::string& of(PathVariable variable) const;
};

enum class PathText {
  AssemblerModuleText,  // CMDLINE, OBJECTNAME, OTHERNAMES of an assembler build
  SimpleCommandLine,    // CMDLINE of a simple compiler module
  ScriptArgument,       // argument of a compilation-script command
  EnvironmentEntry,     // ENV entry of a simple module
  StepText,             // text of every build-script step
  StepCommand,          // an Extern or Launch command, after StepText
};

// Replaces every occurrence of variable in the zero-terminated text held in
// a buffer of capacity bytes; a value is inserted as it is and never searched
// again. What no longer fits is cut off, and the result is then false.
bool replaceVariable(char* text, size_t capacity, std::string_view variable, std::string_view value);

// Replaces the variables the kind of text receives, in their order; false
// when the text was cut to the buffer.
bool expandPathText(char* text, size_t capacity, PathText kind, const PathValues& values);

template <size_t N>
bool expandPathText(char (&text)[N], PathText kind, const PathValues& values) {
  return expandPathText(text, N, kind, values);
}

// The values of a build's texts, from its installation, work directory,
// main source (a name without directory) and the source's folder. Module
// texts see $(srcfile) as the name up to its last "." and $(srcext) after
// it; step texts see $(srcfile) up to its first "." and $(outext), the
// extension of the output file.
PathValues moduleValues(const std::string& wrenPath, const std::string& workPath, std::string_view mainSource,
                        const std::string& sourceDirectory);
PathValues stepValues(const std::string& wrenPath, const std::string& workPath, std::string_view mainSource,
                      const std::string& sourceDirectory, const std::string& outExt);

}  // namespace zede::wren
