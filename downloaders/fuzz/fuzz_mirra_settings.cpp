// Any settings string: read without overrun, and what is written of it
// reads back as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mirra_settings.h"

using namespace zede::downloaders;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MirraSettings settings = parseMirraSettings(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = formatMirraSettings(settings);
  if (written.size() > 255 || !(parseMirraSettings(written) == settings)) std::abort();
  return 0;
}
