#pragma once
// Hexadecimal digits as the text formats write and read them. Lookups by
// table: the readers and writers spend most of their time here.
#include <cstdint>

namespace zede::converters {

constexpr uint8_t kNotHex = 0xFF;

struct HexTables {
  char pairs[256][2];      // two upper-case digits per byte value
  uint8_t value[256];      // a digit in either case, else kNotHex
  uint8_t upperValue[256]; // an upper-case digit only (the MUF form)
};

constexpr HexTables makeHexTables() {
  constexpr char digits[] = "0123456789ABCDEF";
  HexTables t{};
  for (int i = 0; i < 256; ++i) {
    t.pairs[i][0] = digits[i >> 4];
    t.pairs[i][1] = digits[i & 15];
    t.value[i] = kNotHex;
    t.upperValue[i] = kNotHex;
  }
  for (int i = 0; i < 16; ++i) {
    t.value[uint8_t(digits[i])] = uint8_t(i);
    t.upperValue[uint8_t(digits[i])] = uint8_t(i);
  }
  for (int i = 10; i < 16; ++i) t.value[uint8_t('a' + i - 10)] = uint8_t(i);
  return t;
}

inline constexpr HexTables kHex = makeHexTables();

inline char* putHexByte(char* out, uint8_t value) {
  out[0] = kHex.pairs[value][0];
  out[1] = kHex.pairs[value][1];
  return out + 2;
}

inline bool isHexDigit(char c) { return kHex.value[uint8_t(c)] != kNotHex; }
inline bool isUpperHexDigit(char c) { return kHex.upperValue[uint8_t(c)] != kNotHex; }

// The record formats leave bad digits undetected: a non-digit counts as 0,
// so a damaged file gives wrong values rather than a failure.
inline uint8_t hexByteLenient(const char* text) {
  uint8_t high = kHex.value[uint8_t(text[0])];
  uint8_t low = kHex.value[uint8_t(text[1])];
  return uint8_t(((high == kNotHex ? 0 : high) << 4) | (low == kNotHex ? 0 : low));
}

}  // namespace zede::converters
