#pragma once
// The build slot of the buildable languages (runModuleBuild of
// module_runner.h): the module tables, and the site the build run lends a
// module run for the time of one build.
#include <string_view>
#include <vector>

#include "document_error_sink.h"
#include "module_entry.h"
#include "run_module.h"

namespace zede::wren {

class Document;
class OpenDocuments;

// The table of the language whose module file has that key ("LangAsm",
// "LangC"); made empty on first use.
ModuleTable& moduleTable(std::string_view key);

struct ModuleBuildSite {
  std::string wrenPath;
  std::string workPath;
  ProcessRunner* runner = nullptr;
  OpenDocuments* documents = nullptr;
  std::vector<Document*> touched;  // opened by the error parsing, in order
  std::vector<ReportedMessage> reported;  // every message the patterns matched
};

// The build run sets its site before it calls a handler's build slot and
// clears it afterwards; without a site a module cannot run.
void setModuleBuildSite(ModuleBuildSite* site);

}  // namespace zede::wren
