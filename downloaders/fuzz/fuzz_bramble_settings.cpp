// Any settings string: scanned without overrun, its complaint at most the
// two boxes, and what is written of it reads back as the same settings
// without a complaint (unless the written form had to be cut to the
// editor's buffer).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bramble_settings.h"

using namespace zede;
using namespace zede::downloaders;

namespace {
class CountedNotices : public plugin::UserMessages {
 public:
  void show(const plugin::UserMessage&) override { ++count; }
  bool askYesNo(const std::string&, const std::string&) override { return false; }
  int count = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CountedNotices first;
  const BrambleSettings settings = parseBrambleSettings(std::string(reinterpret_cast<const char*>(data), size), first);
  if (first.count != 0 && first.count != 2) std::abort();
  const std::string written = formatBrambleSettings(settings);
  if (written.size() > 255) std::abort();
  if (written.size() < 255) {
    CountedNotices again;
    if (!(parseBrambleSettings(written, again) == settings) || again.count != 0) std::abort();
  }
  return 0;
}
