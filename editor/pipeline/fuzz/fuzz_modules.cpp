// Arbitrary bytes as a module file: read, written and read again to the
// same table; every module run as a compilation script against a runner
// that starts nothing, and its error patterns tried on the file's lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

#include "error_parser.h"
#include "module_file.h"
#include "run_module.h"

using namespace zede::wren;

namespace {

class NoPrograms : public ProcessRunner {
 public:
  int runCaptured(const std::string&, const char*, std::string* capturePath) override {
    if (capturePath) *capturePath = "capture";
    return 0;
  }
  int runDetached(const std::string&, const char*) override { return 0; }
};

class NoDocuments : public ErrorMarkerSink {
 public:
  void addErrorMarker(const std::string&, const ErrorMessage&) override {}
};

// The script's files go to a folder that does not exist, so openfile always
// fails and nothing is written to the disk.
const char kNoFolder[] = "/nonexistent-wren-fuzz-folder";

// appendfile reads the file it names as it is; a name such as /dev/zero
// would never end, so scripts that append are read and written only.
bool appendsFiles(const ModuleEntry& module) {
  for (const std::string& command : module.environment.strings())
    if (command.size() >= 10 && strncasecmp(command.c_str(), "appendfile", 10) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ModuleTable table = readModules(text);
  std::string written = writeModules(table);
  if (writeModules(readModules(written)) != written) std::abort();
  if (size == 0) return 0;

  NoPrograms runner;
  NoDocuments documents;
  const PathValues values = moduleValues("C:\\Wren", kNoFolder, "main.c", "C:\\src");
  for (const ModuleEntry& module : table) {
    std::string capture, message, fatal;
    if (!appendsFiles(module)) runModule(runner, module, values, capture, message);
    std::FILE* lines = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!lines) continue;
    parseErrors(lines, "main.c", "C:\\src", module.errorPatternLines(), documents, fatal);
    std::fclose(lines);
  }
  return 0;
}
