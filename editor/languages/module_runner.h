#pragma once
// The build slot of the buildable languages hands the run of the selected
// module to the build pipeline (editor/build), which owns the module tables,
// runs the programs and parses their messages. This is everything the
// handlers need of it.
#include <cstdint>
#include <string>

namespace zede::wren {

class Document;
struct LanguageInfo;

enum class ModuleRunKind {
  // The module's command line, always as a simple module; failures read
  // "Could not execute assembler", "Could not get assembler output".
  Assembler,
  // runModule (command line or compilation script); an empty table fails
  // with "Invalid compiler name", an unreadable capture with "Could not get
  // compiler output".
  Compiler,
};

struct ModuleRun {
  ModuleRunKind kind;
  const LanguageInfo* language;  // its moduleFile names the module table
  std::string moduleName;        // the PROC or COMPILER value
  Document* document;            // the main document of the build
  std::string mainSource;        // main source file name, no directory
  std::string sourceDirectory;   // empty for a file never saved
};

// Implemented by the build pipeline. Selects the module (the first whose
// name equals run.moduleName without regard to case, else the last of the
// table), runs it in the work directory with its output captured, turns the
// messages its patterns match into error markers in the documents they name
// (opening them through openDocuments() when needed), copies the OTHERNAMES
// files back to the source directory and answers:
//   0    result = "<work directory>\<expanded OBJECTNAME>\n<OBJECTFORMAT>"
//   > 0  the number of kind-E messages (result as for 0)
//   < 0  result = the message ("Could not execute assembler",
//        "Fatal error: <message>", ...), the runner's code or -1 / -2.
int32_t runModuleBuild(const ModuleRun& run, std::string& result);

}  // namespace zede::wren
