/*
 * Collects what is left of an input, block by block.
 */
#include "file_system.h"

namespace tarn {

std::string readRest(InputFile& file) {
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = file.read(buf, sizeof buf)) > 0;) text.append(buf, n);
  return text;
}

}  // namespace tarn
