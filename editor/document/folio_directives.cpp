/*
 * Recognises directive lines and finds where their text begins, both from one table whose index is
 * the line type.
 */
#include "folio_directives.h"

#include <cstring>

#include "document_types.h"
#include "path_text.h"

namespace zede::wren {

// The order must match LineType, since the index found here is stored as the line's type.
const FolioDirective kFolioDirectives[kFolioDirectiveCount] = {
    {"title", nullptr, false, 2},
    {"titre", nullptr, false, 2},
    {"const", " Constants ", true, 3},
    {"var", " Variables ", true, 3},
    {"module", " Module ", true, 3},
    {"prog", " Program ", true, 3},
    {"rout", " Routine ", true, 3},
    {"macro", " Macro ", true, 3},
    {"in", " In:", false, 4},
    {"out", " Out:", false, 4},
    {"mod", " Mod:", false, 4},
    {"iom", nullptr, false, 4},
    {"b", nullptr, false, 5},
    {"e", nullptr, false, 5},
    {"i", nullptr, false, 5},
    {"image", nullptr, false, 5},
    {"error", nullptr, false, 6},
    {"table", " Table ", true, 3},
};

uint8_t folioLineType(const char* line, size_t length) {
  if (length == 0 || line[0] != '\\') return kOrdinaryLine;
  for (int type = 0; type < kFolioDirectiveCount; ++type) {
    const char* keyword = kFolioDirectives[type].keyword;
    size_t separator = 1 + std::strlen(keyword);
    // Keeps line[separator] inside the line; a keyword with nothing after it is no directive.
    if (separator >= length) continue;
    // Checking the separator's place keeps short keywords from matching longer ones: in "\in:" the
    // keyword "i" would need its colon where the "n" stands.
    if (line[separator] != ':' && line[separator] != ';') continue;
    if (hasWordNoCase(line, length, 1, keyword)) return static_cast<uint8_t>(type);
  }
  return kOrdinaryLine;
}

size_t folioTextOffset(uint8_t type) {
  // The 2 counts the backslash and the separator, so "\title:" gives 7.
  return type < kFolioDirectiveCount ? 2 + std::strlen(kFolioDirectives[type].keyword) : 0;
}

}  // namespace zede::wren
