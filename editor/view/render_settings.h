#pragma once
// What the renderer and the document window read from the editor's
// settings: the two font tables, the class colours, the display switches
// and the editing values. The shell fills it from the registry; until then
// (and in the tests) it holds the built-in defaults.
#include <array>
#include <cstdint>

namespace zede::wren {

// A Windows colour value, 0x00BBGGRR.
using Colour = uint32_t;
constexpr Colour rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
         (static_cast<Colour>(blue) << 16);
}
constexpr Colour complement(Colour colour) { return colour ^ 0x00FFFFFFu; }

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kLightGrey = rgb(192, 192, 192);
constexpr Colour kSelectionBack = rgb(0, 0, 128);
constexpr Colour kEofColour = rgb(255, 0, 0);

enum FontElement {
  kFontCode = 0,
  kFontComments = 1,
  kFontTitles = 2,
  kFontDescriptions = 3,
  kFontInOutMod = 4,
  kFontBigComments = 5,
  kFontErrorMessages = 6,
};
constexpr int kFontElementCount = 7;
// Element name in the Editor options ("Code", ...).
const char* fontElementName(int element);

// Stored as is in the registry: 52 bytes.
struct FontRecord {
  char face[32];
  int32_t height;  // twips
  int32_t bold;
  int32_t italic;
  int32_t underline;
  int32_t strikeOut;
};
static_assert(sizeof(FontRecord) == 52, "a font record is stored as 52 bytes");

using FontTable = std::array<FontRecord, kFontElementCount>;
const FontTable& defaultFonts();

struct RenderSettings {
  FontTable fonts = defaultFonts();
  FontTable printerFonts = defaultFonts();
  std::array<Colour, 9> colours = defaultColours();
  int32_t tabSize = 8;
  bool folioWysiwyg = true;
  bool displayEol = false;
  bool displayEof = false;
  bool editWordWrap = false;
  bool printWordWrap = true;
  bool printColour = false;
  int32_t scrollSpeed = 160;
  unsigned char crChar = 0xB6;

  static std::array<Colour, 9> defaultColours();
};

}  // namespace zede::wren
