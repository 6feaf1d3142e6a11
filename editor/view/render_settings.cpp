/*
 * Supplies the built-in defaults behind RenderSettings: the font table is built at compile time
 * and handed out by reference, the colours are returned by value, and element names are looked up
 * with an empty string for an index out of range.
 */
#include "render_settings.h"

namespace zede::wren {
namespace {

const char* const kElementNames[kFontElementCount] = {
    "Code", "Comments", "Titles", "Descriptions", "In/Out/Mod", "Big comments", "Error messages",
};

constexpr FontRecord font(const char* face, int32_t height, bool bold) {
  FontRecord record{};
  // Copying stops at 31 bytes, so the zero-filled 32-byte face keeps its terminator however long
  // the name is.
  for (int i = 0; face[i] != '\0' && i < 31; ++i) record.face[i] = face[i];
  record.height = height;
  record.bold = bold ? 1 : 0;
  return record;
}

constexpr FontTable kDefaultFonts = {
    font("Courier New", 240, false), font("Arial", 216, false), font("Arial", 480, true),
    font("Arial", 360, true),        font("Arial", 240, true),  font("Arial", 360, false),
    font("Arial", 360, false),
};

}  // namespace

const char* fontElementName(int element) {
  return element >= 0 && element < kFontElementCount ? kElementNames[element] : "";
}

const FontTable& defaultFonts() { return kDefaultFonts; }

std::array<Colour, 9> RenderSettings::defaultColours() {
  return {rgb(0, 0, 0),   rgb(0, 128, 128), rgb(0, 128, 0),   rgb(128, 0, 0),  rgb(0, 0, 0),
          rgb(0, 0, 255), rgb(0, 0, 128),   rgb(128, 128, 128), rgb(192, 0, 0)};
}

}  // namespace zede::wren
