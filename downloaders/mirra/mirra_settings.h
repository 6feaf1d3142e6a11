#pragma once
// The Mirra downloader's settings and their string form.
#include <string>

namespace zede::downloaders {

enum class MirraEprom { kAuto = 0, k2764 = 1, k27128 = 2, k27256 = 3 };
enum class MirraAccess { kAuto = 0, kLptDirect = 1, kPortix = 2 };

constexpr int kMirraMaxReloadF = 15;
// Below this a port setting is an LPT number, from it on a base address.
constexpr int kMirraLowestBaseAddress = 0x100;

struct MirraSettings {
  int lpt = 1;
  MirraEprom eprom = MirraEprom::kAuto;
  int reloadF = 4;
  bool reload = true;
  bool reset = true;
  int version = 0;  // the one simulator version, "1.3"
  MirraAccess access = MirraAccess::kAuto;

  bool operator==(const MirraSettings& o) const {
    return lpt == o.lpt && eprom == o.eprom && reloadF == o.reloadF && reload == o.reload && reset == o.reset &&
           version == o.version && access == o.access;
  }
};

// Reads the tokens of a settings string over the defaults; unknown tokens
// and values that are not understood leave the defaults alone.
MirraSettings parseMirraSettings(const std::string& text);
// The written form, which parseMirraSettings reads back unchanged.
std::string formatMirraSettings(const MirraSettings& settings);

// A whole-word number: decimal, hexadecimal with 0x, octal with a leading
// 0. False for anything else, or a value that does not fit an int.
bool parseMirraNumber(const std::string& text, int& value, int base = 0);

const char* mirraEpromName(MirraEprom eprom);
const char* mirraAccessName(MirraAccess access);
const char* mirraVersionName(int version);

}  // namespace zede::downloaders
