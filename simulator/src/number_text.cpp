/*
 * Converts between numbers and the text users write or read. parseNumber works out the base from
 * the prefix and leaves the digits to digitsIn, which sets the value only when the whole text is
 * good.
 */
#include "number_text.h"

#include <cctype>
#include <cstdio>

namespace zede::sim {
namespace {

bool digitsIn(const std::string& text, size_t from, unsigned base, uint64_t& value) {
  if (from >= text.size()) return false;
  uint64_t result = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const int c = std::toupper(static_cast<unsigned char>(text[i]));
    unsigned digit;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (c >= 'A' && c <= 'Z') digit = unsigned(c - 'A' + 10);
    else return false;
    if (digit >= base) return false;
    // Tested before multiplying, since the product could wrap: in base 10, 18446744073709551615
    // still passes and the same number ending in 6 is refused.
    if (result > (UINT64_MAX - digit) / base) return false;
    result = result * base + digit;
  }
  value = result;
  return true;
}

}  // namespace

bool parseNumber(const std::string& text, uint64_t& value) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return digitsIn(text, 2, 16, value);
  if (text.size() > 1 && text[0] == '$') return digitsIn(text, 1, 16, value);
  const size_t quote = text.find('\'');
  if (quote != std::string::npos) {
    // The base itself is decimal: 16'4D2 is read in base 16 and gives 1234.
    uint64_t base;
    if (!digitsIn(text.substr(0, quote), 0, 10, base) || base < 2 || base > 16) return false;
    return digitsIn(text, quote + 1, unsigned(base), value);
  }
  return digitsIn(text, 0, 10, value);
}


int hexDigitsFor(uint64_t largest) {
  // One digit for every four bits, and one for 0: 0x1FFF takes four.
  int digits = 1;
  while (largest >>= 4) ++digits;
  return digits;
}

std::string unitText(uint32_t value, unsigned bits) {
  char text[24];
  // A shift is only defined below the type's width, but 32 bits and more are capped here anyway.
  // The width is a minimum: a value wider than `bits` is printed in full.
  const uint64_t largest = bits >= 32 ? UINT32_MAX : (uint64_t(1) << bits) - 1;
  snprintf(text, sizeof text, "%0*X", hexDigitsFor(largest), value);
  return text;
}

}  // namespace zede::sim
