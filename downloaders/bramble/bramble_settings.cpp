/*
 * Turns the downloader's one-line settings string into a BrambleSettings record and back, and
 * derives the PIC's configuration word from such a record. Parsing lower-cases the text, splits it
 * at blanks and matches each word against a fixed template; the outputs run parallel to the
 * template's words, so they are picked out by position. No state is kept between calls. A word
 * that matches nothing is reported through the caller's notices, and what was read before it still
 * counts.
 */
#include "bramble_settings.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace zede::downloaders {

namespace {

constexpr const char kTemplate[] = "cp wdt pwt osc@ wp@ wd@ type@";
// These index the scanner's outputs, so their order must follow the words of kTemplate exactly.
enum TemplateWord { kCp, kWdt, kPwt, kOsc, kWp, kWd, kType };

// Single blanks separate; two in a row leave an empty word between them.
// An empty string has no words at all.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> result;
  if (text.empty()) return result;
  size_t start = 0;
  for (;;) {
    size_t blank = text.find(' ', start);
    result.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return result;
    start = blank + 1;
  }
}

// The whole word must be a decimal int, or the result is 0: "-1" gives -1, while "2x" and "+3"
// give 0. The last two tests refuse a leading space character or plus sign, which strtol would
// accept.
int decimalValue(const std::string& word) {
  if (word.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX ||
      std::isspace(static_cast<unsigned char>(word[0])) || word[0] == '+')
    return 0;
  return static_cast<int>(value);
}

}  // namespace

std::optional<ScanComplaint> scanCommandString(const std::string& templ, const std::string& command,
                                               std::vector<ScanOutput>& outputs) {
  std::string lower = command;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<std::string> keys = words(templ);
  const std::vector<std::string> given = words(lower);
  // Sized before the scan, so a caller can index every template word even when scanning stops
  // early.
  outputs.assign(keys.size(), ScanOutput{});

  auto find = [&](const std::string& word) -> int {
    for (size_t k = 0; k < keys.size(); ++k)
      if (keys[k] == word) return static_cast<int>(k);
    return -1;
  };
  for (size_t i = 0; i < given.size(); ++i) {
    if (int flag = find(given[i]); flag >= 0) {
      outputs[flag].flag = true;
    } else if (int key = find(given[i] + "@"); key >= 0) {
      if (i + 1 >= given.size()) break;
      // Taking the value here keeps it from being matched as a word itself: "wp cp" stores "cp"
      // and leaves the cp flag clear. An empty word between two blanks is a value too.
      outputs[key].value = given[++i];
    } else {
      return ScanComplaint{given[i], static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

std::vector<plugin::UserMessage> scanComplaintNotices(const ScanComplaint& complaint) {
  char second[300];
  std::snprintf(second, sizeof second, "'%.255s' a=%d", complaint.word.c_str(), complaint.index);
  return {{"argv correspond pas a arg de x", "ScanCommandString", plugin::MessageIcon::kNone, false},
          {second, "Il s'agit de celui-ci", plugin::MessageIcon::kNone, false}};
}

BrambleSettings parseBrambleSettings(const std::string& text, plugin::UserMessages& notices) {
  std::vector<ScanOutput> out;
  if (std::optional<ScanComplaint> complaint = scanCommandString(kTemplate, text, out))
    for (const plugin::UserMessage& notice : scanComplaintNotices(*complaint)) notices.show(notice);
  BrambleSettings settings;
  settings.cp = out[kCp].flag;
  settings.wdt = out[kWdt].flag;
  settings.pwt = out[kPwt].flag;
  settings.osc = decimalValue(out[kOsc].value);
  settings.wp = out[kWp].value;
  settings.wd = out[kWd].value;
  settings.type = decimalValue(out[kType].value);
  return settings;
}

std::string formatBrambleSettings(const BrambleSettings& s) {
  std::string text;
  if (s.cp) text += "CP ";
  if (s.wdt) text += "WDT ";
  if (s.pwt) text += "PWT ";
  text += "OSC " + std::to_string(s.osc) + " ";
  text += "WP " + s.wp + " ";
  text += "WD " + s.wd + " ";
  text += "TYPE " + std::to_string(s.type) + " ";
  // A trailing blank would read back as an extra empty word and draw a complaint.
  text.pop_back();
  // The editor's buffer holds 255 characters; a longer path is cut there.
  if (text.size() > kBrambleSettingsMax) text.resize(kBrambleSettingsMax);
  return text;
}

std::optional<int> brambleConfigurationWord(const BrambleSettings& s) {
  // Only the low two bits of osc count, so 7 acts as 3.
  const int osc = s.osc & 3, wdt = s.wdt ? 1 : 0, pwt = s.pwt ? 1 : 0, cp = s.cp ? 1 : 0;
  switch (s.type) {
    case 0:
      return osc + 4 * wdt + 8 * pwt + 16 * (1 - cp);
    case 1:
      // Here the pwt bit is inverted and cp clears bits 4 to 13: cp and wdt with osc 2 give 2 + 4
      // + 8 = 14.
      return osc + 4 * wdt + 8 * (1 - pwt) + (cp == 0 ? 0x3FF0 : 0);
    default:
      return std::nullopt;
  }
}

}  // namespace zede::downloaders
