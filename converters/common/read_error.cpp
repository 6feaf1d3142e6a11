/*
 * Words a byte offset or a byte value for error messages, rescanning the data from the start for
 * line feeds.
 */
#include "read_error.h"

#include <cstdio>

namespace zede::converters {

std::string textPosition(const uint8_t* data, size_t size, size_t offset) {
  if (offset > size) offset = size;
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (data[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string describeCharacter(uint8_t c) {
  char text[16];
  if (c > 0x20 && c < 0x7F)
    std::snprintf(text, sizeof text, "'%c'", char(c));
  else
    std::snprintf(text, sizeof text, "byte 0x%02X", unsigned(c));
  return text;
}

}  // namespace zede::converters
