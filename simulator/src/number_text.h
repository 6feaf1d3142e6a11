#pragma once
// Numbers as users of these tools write them on a command line or in a
// memory map: 1234, 0x4D2, $4D2, or ZEDE's 16'4D2 (any base 2 to 16).
#include <cstdint>
#include <cstdio>
#include <string>

namespace zede::sim {

// False when the text is not a whole number or does not fit in 64 bits.
bool parseNumber(const std::string& text, uint64_t& value);

// "0x1F", "0x001F": hexadecimal with at least `digits` digits. Inline, as
// the cores' fault messages use it and the cores link nothing of the base.
inline std::string hexText(uint64_t value, int digits) {
  char text[32];
  const int width = digits < 1 ? 1 : digits > 16 ? 16 : digits;  // 64 bits take 16
  std::snprintf(text, sizeof text, "0x%0*llX", width, static_cast<unsigned long long>(value));
  return text;
}

// Hexadecimal digits it takes to write `largest`.
int hexDigitsFor(uint64_t largest);
// A register or memory unit of `bits` bits in as many digits as the widest
// value takes, without prefix: "0F", "1BE7", "1".
std::string unitText(uint32_t value, unsigned bits);

}  // namespace zede::sim
