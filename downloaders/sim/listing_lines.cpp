#include "listing_lines.h"

#include <cctype>
#include <optional>
#include <utility>
#include <sstream>

namespace zede::downloaders {
namespace {

constexpr size_t kPrefix = 24;
constexpr size_t kLineNumberColumns = 8;  // "%6d  " in front of the prefix

bool hexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A code line at `from`: the address (leading zeros possibly written as
// blanks) up to column 6 (8 for four-byte addresses), blanks and the macro
// mark, then at least one byte of two hexadecimal digits.
// `overflow`: the bytes did not fit the prefix, so the source is on the
// next line, behind as many blanks.
bool codeLine(const std::string& line, size_t from, uint32_t& address, std::string& source, bool& overflow) {
  if (line.size() < from + kPrefix) return false;
  size_t i = from;
  while (i < from + 8 && line[i] == ' ') ++i;
  const size_t digitsStart = i;
  uint32_t value = 0;
  for (; i < from + 8 && hexDigit(line[i]); ++i)
    value = value * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(line[i]))
                                      ? line[i] - '0'
                                      : std::toupper(static_cast<unsigned char>(line[i])) - 'A' + 10);
  if (i == digitsStart) return false;
  const size_t addressEnd = i - from;
  if (addressEnd != 2 && addressEnd != 4 && addressEnd != 6 && addressEnd != 8) return false;
  const size_t bytesColumn = from + (addressEnd <= 6 ? 7 : 9);
  for (; i < bytesColumn - 1; ++i)
    if (line[i] != ' ') return false;
  if (line[i] != ' ' && line[i] != '_') return false;
  if (!hexDigit(line[bytesColumn]) || !hexDigit(line[bytesColumn + 1])) return false;
  address = value;
  overflow = line[from + kPrefix - 1] != ' ';
  source = overflow ? std::string() : line.substr(from + kPrefix);
  return true;
}

bool numberedLine(const std::string& line) {
  if (line.size() < kLineNumberColumns || line.compare(6, 2, "  ") != 0) return false;
  size_t i = 0;
  while (i < 6 && line[i] == ' ') ++i;
  if (i == 6) return false;
  for (; i < 6; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

}  // namespace

std::map<uint32_t, std::string> readListingLines(const std::string& listing) {
  std::map<uint32_t, std::string> lines;
  std::istringstream in(listing);
  std::optional<std::pair<uint32_t, size_t>> pending;  // address and prefix of a line of many bytes
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (pending) {
      const auto [address, prefix] = *pending;
      pending.reset();
      if (line.size() >= prefix && line.find_first_not_of(' ') >= prefix) {
        lines.emplace(address, line.substr(prefix));
        continue;
      }
    }
    uint32_t address;
    std::string source;
    bool overflow = false;
    size_t from = 0;
    if (!codeLine(line, from, address, source, overflow) &&
        !(numberedLine(line) && codeLine(line, from = kLineNumberColumns, address, source, overflow)))
      continue;
    if (overflow) pending = std::pair{address, from + kPrefix};
    else lines.emplace(address, source);
  }
  return lines;
}

}  // namespace zede::downloaders
