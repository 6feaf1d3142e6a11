#pragma once
// The assembler's one character map: names, keywords, digits and the
// command line are read through it; string and character constants are not.
#include <array>

namespace tarn {

constexpr std::array<unsigned char, 256> buildFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    unsigned char f = static_cast<unsigned char>(c);
    if (c <= 0x20 || c == 0x7F) f = ' ';
    else if (c >= 'a' && c <= 'z') f = static_cast<unsigned char>(c - 'a' + 'A');
    else if (c == 0x91 || c == 0x92) f = '\'';  // typographic quotes typed by word processors
    else if (c >= 0x80 && c <= 0x9F) f = ' ';
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) f = static_cast<unsigned char>(c - 0x20);
    t[c] = f;
  }
  return t;
}

// Every character of every line passes through it: inline, from a table
// built at compile time.
inline constexpr std::array<unsigned char, 256> kFoldTable = buildFoldTable();

inline unsigned char fold(unsigned char c) { return kFoldTable[c]; }

inline char foldChar(char c) { return static_cast<char>(fold(static_cast<unsigned char>(c))); }

}  // namespace tarn
