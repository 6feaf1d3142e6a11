/*
 * Writes and closes the run's output files, which share one failure flag: once it is set, write()
 * does nothing more.
 */
#include "run_outputs.h"

namespace tarn {

void RunOutputs::write(Output which, std::string_view text) {
  OutputFile& f = file(which);
  if (!f.isOpen() || writeFailed_ || f.write(text)) return;
  writeFailed_ = true;
  throw OutputWriteFailed{f.name()};
}

bool RunOutputs::close(Output which) {
  if (file(which).close()) return true;
  writeFailed_ = true;
  return false;
}

std::optional<std::string> RunOutputs::closeAll() {
  std::optional<std::string> failed;
  for (OutputFile& f : outputs_) {
    if (!f.isOpen()) continue;
    // close() stands first in the test, so files are still closed after a failure.
    if (!f.close() && !writeFailed_) {
      writeFailed_ = true;
      failed = f.name();
    }
  }
  return failed;
}

}  // namespace tarn
