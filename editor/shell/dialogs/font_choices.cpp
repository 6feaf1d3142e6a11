/*
 * Matches heights in twips to the sizes offered and moves font faces in and out of fixed-size
 * records.
 */
#include "font_choices.h"

#include <algorithm>
#include <cstring>

namespace zede::wren {

// Division drops the remainder: 175 gives 8, index 0; 260 gives 13, which is not offered, so -1.
int fontSizeIndexOfHeight(int32_t height) {
  for (size_t i = 0; i < kFontSizes.size(); ++i)
    if (kFontSizes[i] == fontSizeOfHeight(height)) return static_cast<int>(i);
  return -1;
}

std::string faceOf(const FontRecord& record) {
  size_t length = 0;
  while (length < sizeof record.face && record.face[length] != '\0') ++length;
  return std::string(record.face, length);
}

void setFace(FontRecord& record, const std::string& face) {
  std::memset(record.face, 0, sizeof record.face);
  // Stops one byte short of the field, so its last byte stays zero.
  std::memcpy(record.face, face.data(), std::min(face.size(), sizeof record.face - 1));
}

}  // namespace zede::wren
