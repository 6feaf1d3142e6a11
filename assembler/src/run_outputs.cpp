#include "run_outputs.h"

namespace tarn {

bool RunOutputs::write(Output which, std::string_view text) {
  OutputFile& f = file(which);
  if (!f.isOpen() || writeFailed_) return true;
  if (f.write(text)) return true;
  writeFailed_ = true;
  return false;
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
    if (!f.close() && !writeFailed_) {
      writeFailed_ = true;
      failed = f.name();
    }
  }
  return failed;
}

}  // namespace tarn
