/*
 * Both conversions build a new string in one pass and leave their argument as it was.
 */
#include "clipboard_text.h"

namespace zede::wren {

std::string toClipboardLineEnds(const std::string& text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

std::string fromClipboardLineEnds(const std::string& text) {
  std::string converted;
  converted.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      converted += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      // Only a CR without an LF after it is replaced; a CR LF loses its CR and its LF is copied
      // next.
      converted += '\n';
    }
  }
  return converted;
}

}  // namespace zede::wren
