#pragma once
// The measures of the seven display fonts as the renderer uses them: one
// advance width per byte value and a line height, plus the vertical offset
// that centres the smaller of the Code and Comments fonts on their shared
// line.
#include <array>
#include <cstdint>

#include "render_settings.h"

namespace zede::wren {

struct FontMeasures {
  std::array<int32_t, 256> widths{};
  int32_t lineHeight = 0;
  int32_t offset = 0;  // only ordinary lines use it

  int32_t width(unsigned char byte) const { return widths[byte]; }
};

using FontSet = std::array<FontMeasures, kFontElementCount>;

// Gives the Code and Comments fonts the larger of their two line heights
// and lowers the smaller one by half the difference.
void alignCodeAndComments(FontSet& fonts);

}  // namespace zede::wren
