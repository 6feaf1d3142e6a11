#pragma once
// The assembler's one character map: names, keywords, digits and the
// command line are read through it; string and character constants are not.

namespace tarn {

unsigned char fold(unsigned char c);

inline char foldChar(char c) { return static_cast<char>(fold(static_cast<unsigned char>(c))); }

}  // namespace tarn
