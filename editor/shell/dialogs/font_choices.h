#pragma once
// The sizes the font pages offer and how a size maps to a FontRecord.
#include <array>
#include <cstdint>
#include <string>

#include "render_settings.h"

namespace zede::wren {

constexpr std::array<int32_t, 16> kFontSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                20, 22, 24, 26, 28, 36, 48, 72};

// Points to twips and back (a size shown is the height / 20).
constexpr int32_t fontHeightOfSize(int32_t points) { return points * 20; }
constexpr int32_t fontSizeOfHeight(int32_t height) { return height / 20; }

// The entry of kFontSizes a height shows, -1 when it shows none.
int fontSizeIndexOfHeight(int32_t height);

// The face of a record as text (a stored record need not end in a zero).
std::string faceOf(const FontRecord& record);
// Cut to the field, the rest zero.
void setFace(FontRecord& record, const std::string& face);

}  // namespace zede::wren
