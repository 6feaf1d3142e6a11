#pragma once
// The Bramble downloader's settings: words separated by single blanks, read
// against a template of flags and valued keys.
#include <optional>
#include <string>
#include <vector>

#include "user_messages.h"

namespace zede::downloaders {

// One output per template word: a flag, or the word that followed a key.
struct ScanOutput {
  bool flag = false;
  std::string value;
};

// A command word that no template word names, and its index among the
// command words.
struct ScanComplaint {
  std::string word;
  int index = 0;
};

// Reads `command` against `templ` (words; one ending in '@' takes a value,
// the others are flags). Scanning stops at a key without its value, and at
// a word that matches nothing, which is returned.
std::optional<ScanComplaint> scanCommandString(const std::string& templ, const std::string& command,
                                               std::vector<ScanOutput>& outputs);

// The two boxes, without owner, that tell of a word the scanner did not know.
std::vector<plugin::UserMessage> scanComplaintNotices(const ScanComplaint& complaint);

struct BrambleSettings {
  bool cp = false;
  bool wdt = false;
  bool pwt = false;
  int osc = 0;
  std::string wp;
  std::string wd;
  int type = 0;

  bool operator==(const BrambleSettings& o) const {
    return cp == o.cp && wdt == o.wdt && pwt == o.pwt && osc == o.osc && wp == o.wp && wd == o.wd && type == o.type;
  }
};

constexpr int kBrambleSettingsMax = 255;

// Reads a settings string; a word the scanner does not know is shown
// through `notices` and ends the reading.
BrambleSettings parseBrambleSettings(const std::string& text, plugin::UserMessages& notices);
// The written form, at most 255 characters.
std::string formatBrambleSettings(const BrambleSettings& settings);

// The PIC's configuration word for TYPE 0 or 1; nothing for other types.
std::optional<int> brambleConfigurationWord(const BrambleSettings& settings);

}  // namespace zede::downloaders
