#pragma once
// Reading the words of a source line, as the handlers' line classification
// and input-file collection do.
#include <cstddef>
#include <string>

namespace zede::wren {

struct LineView {
  const char* bytes;
  size_t length;
};

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

size_t skipBlanks(LineView line, size_t at);
// The bytes from `at` up to the first of `stops` or the end of the line.
std::string takeUntil(LineView line, size_t at, const char* stops, size_t stopCount,
                      size_t* end = nullptr);

}  // namespace zede::wren
