#pragma once
// The build slot of the buildable languages hands the run of the selected
// module to whatever the editor gave the handler: the build pipeline, which
// owns the module tables, runs the programs and parses their messages, or a
// test's fake.
#include <cstdint>
#include <string>

namespace zede::wren {

struct LanguageInfo;

enum class ModuleRunKind {
  // The module's command line, always as a simple module; failures read
  // "Could not execute assembler", "Could not get assembler output".
  Assembler,
  // A simple module's command line or a compilation script; an empty table
  // fails with "Invalid compiler name", an unreadable capture with "Could
  // not get compiler output".
  Compiler,
};

class ModuleRunner {
 public:
  virtual ~ModuleRunner() = default;
  // Selects the module of the language's table (the first whose name
  // equals moduleName without regard to case, else the last of the table),
  // runs it on mainSource (a file name, no directory) in the work directory
  // with its output captured, turns the messages its patterns match into
  // error markers in the documents they name, copies the OTHERNAMES files
  // back to sourceDirectory (empty for a file never saved) and answers:
  //   0    result = "<work directory>\<expanded OBJECTNAME>\n<OBJECTFORMAT>"
  //   > 0  the number of kind-E messages (result as for 0)
  //   < 0  result = the message ("Could not execute assembler",
  //        "Fatal error: <message>", ...), the runner's code or -1 / -2.
  virtual int32_t runModule(ModuleRunKind kind, const LanguageInfo& language, const std::string& moduleName,
                            const std::string& mainSource, const std::string& sourceDirectory,
                            std::string& result) = 0;
};

}  // namespace zede::wren
