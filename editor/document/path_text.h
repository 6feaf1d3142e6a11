#pragma once
// Small text helpers of the editor: names compared without regard to case
// (single-byte text) and the directory part of a path.
#include <cstddef>
#include <string>

namespace zede::wren {

// Joins a directory and a file name.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

inline bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// True when `text` at `at` begins with `word`, compared without regard to case.
inline bool hasWordNoCase(const char* text, size_t length, size_t at, const char* word) {
  for (size_t k = 0; word[k] != '\0'; ++k)
    if (at + k >= length || lowerAscii(text[at + k]) != lowerAscii(word[k])) return false;
  return true;
}

// Position of the last directory separator (backslash, or slash, which
// Windows takes too), or npos.
inline size_t lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

inline std::string directoryOf(const std::string& path) {
  size_t cut = lastSeparator(path);
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

inline std::string fileNameOf(const std::string& path) {
  size_t cut = lastSeparator(path);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

inline std::string joinPath(const std::string& directory, const std::string& name) {
  return directory + kPathSeparator + name;
}

}  // namespace zede::wren
