// Arbitrary bytes as scripts.ini: whatever is read must be written and read
// back to the same scripts, and the list operations must hold on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scripts_file.h"

using namespace zede::wren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptList list;
  list.replace(readScripts(text));
  std::string written = writeScripts(list.scripts());
  // A name holding "]" or a step text holding a line end cannot come back
  // the same way; everything else must.
  if (writeScripts(readScripts(written)) != written) std::abort();
  for (BuildScript& script : list.scripts()) {
    if (script.stepCount() == 0) continue;
    script.moveStepDown(0);
    script.moveStepUp(script.stepCount() - 1);
    script.removeStep(0);
  }
  list.selectPositionFromLast(static_cast<int32_t>(size % 7) - 1);
  if (!list.empty()) list.removeScript(list.current());
  list.addNewScript();
  return 0;
}
