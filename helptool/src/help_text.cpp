/*
 * Trims, upper-cases and compares byte strings without using the locale, so results are the same
 * on each host. The comparisons go through upperAnsi, which maps byte for byte and keeps the
 * length; that is why sizes can be compared first.
 */
#include "help_text.h"

namespace wrenhelp {
namespace {

// Without the cast, accented letters would be negative where char is signed and would be trimmed
// as blanks.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

unsigned char upperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Latin-1 lower-case letters sit 32 above their capitals, except the
  // division sign; the ß has no single-byte capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // These four letters lie outside the range where subtracting 32 gives the capital.
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

}  // namespace

std::string trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isTrimmed(text[first])) ++first;
  while (last > first && isTrimmed(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

bool isBlankText(std::string_view text) { return trim(text).empty(); }

std::string upperAnsi(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
  return upper;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && upperAnsi(a) == upperAnsi(b);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test comes first so that a text shorter than the prefix is refused before it is cut.
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace wrenhelp
