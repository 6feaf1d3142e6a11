/*
 * Converts between the one-line settings string and the folder and script fields of the page.
 */
#include "galep_settings.h"

namespace zede::downloaders {

namespace {

constexpr size_t kFieldLimit = 255;

}  // namespace

GalepSettings readGalepSettings(const std::string& text) {
  GalepSettings settings;
  const size_t mark = text.find('?');
  if (mark == std::string::npos) {
    settings.directory = text;
    return settings;
  }
  settings.directory = text.substr(0, mark);
  const std::string rest = text.substr(mark + 1);
  // Without a line feed find returns npos, and substr then takes the whole rest.
  settings.script = rest.substr(0, rest.find('\n'));
  return settings;
}

std::string scriptForPage(const std::string& storedScript) {
  std::string text;
  for (char c : storedScript) {
    if (c == kStoredLineBreak)
      text += "\r\n";
    else
      text += c;
  }
  return text;
}

std::string writeGalepSettings(const std::string& directory, const std::string& pageScript) {
  std::string script;
  for (char c : pageScript.substr(0, kFieldLimit)) {
    if (c == '\n') continue;
    script += c == '\r' ? kStoredLineBreak : c;
  }
  // The final cut shortens the script first: a folder of 4 characters and the "?" leave 250 for
  // it.
  return (directory.substr(0, kFieldLimit) + "?" + script).substr(0, kFieldLimit);
}

}  // namespace zede::downloaders
