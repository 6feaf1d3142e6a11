#pragma once
// Texts of the build pipeline live in fixed fields, as they are kept in the
// files and shown in the dialogs; a longer text is cut to its field, never
// written past it.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace zede::wren {

inline void copyText(char* field, size_t capacity, std::string_view text) {
  if (capacity == 0) return;
  size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  if (length) std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

template <size_t N>
void copyText(char (&field)[N], std::string_view text) {
  copyText(field, N, text);
}

// Names and command words of the pipeline are compared without regard to case.
inline bool equalFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Lines of the pipeline's text files end at CR or LF, whichever comes first.
inline std::string_view withoutLineEnd(std::string_view line) {
  size_t end = line.find_first_of("\r\n");
  return end == std::string_view::npos ? line : line.substr(0, end);
}

// Paths of the build are joined the way the system they run on writes them.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

}  // namespace zede::wren
