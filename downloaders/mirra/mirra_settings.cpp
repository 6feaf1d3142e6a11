/*
 * Reads the Mirra settings from blank-separated tokens and writes them back in one fixed order.
 * Parsing starts from the defaults and lets each recognised token replace one field, so unknown
 * tokens and unusable values change nothing. The name tables serve both directions.
 */
#include "mirra_settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <string>

namespace zede::downloaders {

namespace {

// A name's position is its enum value, so the order must match MirraEprom; mirraSizeMask also
// relies on 1 to 3 being the fixed sizes.
constexpr const char* kEpromNames[] = {"Auto", "2764", "27128", "27256"};
constexpr const char* kAccessNames[] = {"Auto", "LPTDirect", "Portix"};
constexpr const char* kVersionNames[] = {"1.3"};

// The cast matters because tolower is undefined for negative char values other than EOF.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether `text` starts with `prefix`, ignoring case.
bool startsWithText(const std::string& text, const char* prefix, size_t length) {
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (folded(text[i]) != folded(prefix[i])) return false;
  return true;
}

bool sameText(const std::string& a, const char* b) {
  size_t length = std::char_traits<char>::length(b);
  // Equal lengths turn the prefix test into a full comparison.
  return a.size() == length && startsWithText(a, b, length);
}

template <size_t N>
int nameIndex(const std::string& name, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (sameText(name, names[i])) return static_cast<int>(i);
  // No valid index is negative, so callers test for i >= 0.
  return -1;
}

// "Key=" at the start of a token, ignoring case: the rest, else nothing.
bool valueOf(const std::string& token, const char* key, std::string& value) {
  size_t length = std::char_traits<char>::length(key);
  if (!startsWithText(token, key, length)) return false;
  value = token.substr(length);
  return true;
}

// Tokens are applied in order, so the last of several for one field wins. The keys include their
// "=", which keeps "ReloadF=" apart from the "+Reload" and "-Reload" switches.
void applyToken(const std::string& token, MirraSettings& settings) {
  std::string value;
  int number = 0;
  if (valueOf(token, "Lpt=", value)) {
    if (parseMirraNumber(value, number)) settings.lpt = number;
  } else if (valueOf(token, "Eprom=", value)) {
    if (int i = nameIndex(value, kEpromNames); i >= 0) settings.eprom = static_cast<MirraEprom>(i);
  } else if (valueOf(token, "Mirra=", value)) {
    if (int i = nameIndex(value, kVersionNames); i >= 0) settings.version = i;
  } else if (valueOf(token, "Access=", value)) {
    if (int i = nameIndex(value, kAccessNames); i >= 0) settings.access = static_cast<MirraAccess>(i);
  } else if (valueOf(token, "ReloadF=", value)) {
    if (parseMirraNumber(value, number)) settings.reloadF = number;
  } else if (sameText(token, "+Reload") || sameText(token, "-Reload")) {
    settings.reload = token[0] == '+';
  } else if (sameText(token, "+Reset") || sameText(token, "-Reset")) {
    settings.reset = token[0] == '+';
  }
}

}  // namespace

bool parseMirraNumber(const std::string& text, int& value, int base) {
  // strtol would skip leading blanks and accept a sign; requiring a letter or digit first refuses
  // "-1" and "+5".
  if (text.empty() || !std::isalnum(static_cast<unsigned char>(text[0]))) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  long number = std::strtol(text.c_str(), &end, base);
  // The whole text must be used up: in base 10, "12x" stops at the x and fails. The INT limits
  // matter where long is wider than int. On failure value stays untouched.
  if (*end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

MirraSettings parseMirraSettings(const std::string& text) {
  MirraSettings settings;
  size_t at = 0;
  while (at < text.size()) {
    size_t start = text.find_first_not_of(" \t", at);
    // Only blanks are left.
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    applyToken(text.substr(start, end - start), settings);
    // Continues at the separator, which the next search skips. In "Lpt=1 +Reset" the first token
    // ends at 5 and the next starts at 6.
    at = end;
  }
  // ReloadF counts up to the largest EPROM; beyond it the address is never
  // reloaded at all.
  if (settings.reloadF > kMirraMaxReloadF) {
    settings.reloadF = kMirraMaxReloadF;
    // Done after all tokens are read, so it overrides a "+Reload" wherever it stood.
    settings.reload = false;
  }
  return settings;
}

std::string formatMirraSettings(const MirraSettings& s) {
  char text[256];
  // Values up to 4 are written in decimal and larger ones in hexadecimal: 888 becomes Lpt=0x378.
  std::snprintf(text, sizeof text, s.lpt <= 4 ? "Lpt=%d" : "Lpt=0x%x", s.lpt);
  std::string written = text;
  written += " Eprom=";
  written += mirraEpromName(s.eprom);
  written += " ReloadF=" + std::to_string(s.reloadF);
  written += s.reload ? " +Reload" : " -Reload";
  written += s.reset ? " +Reset" : " -Reset";
  written += " Mirra=";
  written += mirraVersionName(s.version);
  written += " Access=";
  written += mirraAccessName(s.access);
  return written;
}

// These three lookups do not check their index; the value must be one the table holds, as those
// set by applyToken are.
const char* mirraEpromName(MirraEprom eprom) { return kEpromNames[static_cast<int>(eprom)]; }
const char* mirraAccessName(MirraAccess access) { return kAccessNames[static_cast<int>(access)]; }
const char* mirraVersionName(int version) { return kVersionNames[version]; }

}  // namespace zede::downloaders
