#pragma once
// The Folio directives: lines that begin with a backslash and a keyword,
// which the wysiwyg display formats and the project tree lists.
#include <cstddef>
#include <cstdint>

namespace zede::wren {

struct FolioDirective {
  const char* keyword;
  const char* label;  // nullptr for none
  bool boxed;
  int element;        // font element of the rendering
};

constexpr int kFolioDirectiveCount = 18;
extern const FolioDirective kFolioDirectives[kFolioDirectiveCount];

// The type (0 to 17) of the directive a line carries, or 18. `line` holds
// the line's bytes without its LF.
uint8_t folioLineType(const char* line, size_t length);

// Offset in the line of the directive's text (after the ":" or ";").
size_t folioTextOffset(uint8_t type);

}  // namespace zede::wren
