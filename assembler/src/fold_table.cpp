/*
 * Fills a 256-entry table once from buildFoldTable, so that each fold is a single array read.
 */
#include "fold_table.h"

#include <array>

namespace tarn {
namespace {

std::array<unsigned char, 256> buildFoldTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    unsigned char f = static_cast<unsigned char>(c);
    // The two quote codes lie inside 0x80 to 0x9F, so their test must stay ahead of the one that
    // blanks that range; 0xE9 becomes 0xC9.
    if (c <= 0x20 || c == 0x7F) f = ' ';
    else if (c >= 'a' && c <= 'z') f = static_cast<unsigned char>(c - 'a' + 'A');
    else if (c == 0x91 || c == 0x92) f = '\'';  // typographic quotes typed by word processors
    else if (c >= 0x80 && c <= 0x9F) f = ' ';
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) f = static_cast<unsigned char>(c - 0x20);
    t[c] = f;
  }
  return t;
}

const std::array<unsigned char, 256> kFold = buildFoldTable();

}  // namespace

unsigned char fold(unsigned char c) { return kFold[c]; }

}  // namespace tarn
