#include "serial_settings.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

namespace zede::downloaders {

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// A decimal number at the start of the word (as scanf's %d reads it); the
// number keeps its old value when there is none, or it would not fit.
void readNumber(const std::vector<std::string>& fields, size_t index, int& number) {
  if (index >= fields.size()) return;
  const std::string& word = fields[index];
  size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
  long long value = 0;
  size_t digits = 0;
  for (; i < word.size() && std::isdigit(uint8_t(word[i])) && digits < 10; ++i, ++digits)
    value = value * 10 + (word[i] - '0');
  if (digits == 0 || digits == 10) return;
  number = int(word[0] == '-' ? -value : value);
}

void readLetter(const std::vector<std::string>& fields, size_t index, char& letter) {
  if (index < fields.size()) letter = fields[index][0];
}

void readWord(const std::vector<std::string>& fields, size_t index, std::string& word) {
  if (index < fields.size()) word = fields[index];
}

std::string lineText(const LineSettings& line) {
  return std::to_string(line.speed) + ' ' + std::to_string(line.dataBits) + ' ' +
         char(std::tolower(uint8_t(line.parity))) + ' ' + line.stopBits;
}

}  // namespace

SerialSettings readSerialSettings(const std::string& text) {
  SerialSettings settings;
  // Nothing at all is the defaults, not a two-stage download of no file.
  if (text.empty()) return settings;
  if (text[0] == 'C') {
    const std::vector<std::string> fields = words(text);
    readWord(fields, 0, settings.port);
    readNumber(fields, 1, settings.primary.speed);
    readNumber(fields, 2, settings.primary.dataBits);
    readLetter(fields, 3, settings.primary.parity);
    readWord(fields, 4, settings.primary.stopBits);
    return settings;
  }
  settings.twoStage = true;
  // The path runs from after the opening quote to the closing one, or to
  // the end of the line; the fields follow on the same line.
  const std::string line = text.substr(0, text.find('\n'));
  const size_t start = line.empty() ? 0 : 1;
  const size_t close = line.find('"', start);
  settings.primaryFile = line.substr(start, close == std::string::npos ? std::string::npos : close - start);
  const std::vector<std::string> fields = words(close == std::string::npos ? "" : line.substr(close + 1));
  readWord(fields, 0, settings.port);
  readNumber(fields, 1, settings.primary.speed);
  readNumber(fields, 2, settings.secondary.speed);
  readNumber(fields, 3, settings.primary.dataBits);
  readNumber(fields, 4, settings.secondary.dataBits);
  readLetter(fields, 5, settings.primary.parity);
  readLetter(fields, 6, settings.secondary.parity);
  readWord(fields, 7, settings.primary.stopBits);
  readWord(fields, 8, settings.secondary.stopBits);
  return settings;
}

std::string writeSerialSettings(const SerialSettings& settings) {
  if (!settings.twoStage) return settings.port + ' ' + lineText(settings.primary);
  const LineSettings& p = settings.primary;
  const LineSettings& s = settings.secondary;
  return '"' + settings.primaryFile + "\" " + settings.port + ' ' + std::to_string(p.speed) + ' ' +
         std::to_string(s.speed) + ' ' + std::to_string(p.dataBits) + ' ' + std::to_string(s.dataBits) + ' ' +
         char(std::tolower(uint8_t(p.parity))) + ' ' + char(std::tolower(uint8_t(s.parity))) + ' ' + p.stopBits +
         ' ' + s.stopBits;
}

}  // namespace zede::downloaders
