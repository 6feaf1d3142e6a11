#include "page_setup_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "page_geometry.h"

namespace zede::wren {

int32_t twipsToHundredthsMm(int32_t twips) {
  return static_cast<int32_t>(static_cast<int64_t>(twips) * 2540 / 1440);
}

int32_t hundredthsMmToTwips(int32_t hundredths) {
  return static_cast<int32_t>(static_cast<int64_t>(hundredths) * 1440 / 2540);
}

Rect32 marginsToHundredthsMm(const Rect32& twips) {
  return {twipsToHundredthsMm(twips.left), twipsToHundredthsMm(twips.top),
          twipsToHundredthsMm(twips.right), twipsToHundredthsMm(twips.bottom)};
}

Rect32 marginsToTwips(const Rect32& hundredths) {
  return {hundredthsMmToTwips(hundredths.left), hundredthsMmToTwips(hundredths.top),
          hundredthsMmToTwips(hundredths.right), hundredthsMmToTwips(hundredths.bottom)};
}

std::optional<int32_t> columnsFromField(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  long value = std::strtol(start, &end, 10);
  if (end == start) return std::nullopt;
  // Out of range strtol saturates, which the clamp takes like any other.
  return static_cast<int32_t>(std::clamp<long>(value, 1, 4));
}

std::optional<int32_t> spacingFromField(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double millimetres = std::strtod(start, &end);
  if (end == start || millimetres != millimetres) return std::nullopt;
  double twips = millimetres * 1440.0 / 25.4;
  if (twips <= 0) return 0;
  if (twips >= 1440) return 1440;
  // 12.7 mm is 720 twips exactly, which the product in binary floating
  // point misses by a hair; truncating that would lose a whole twip.
  return clampColumnSpacing(static_cast<int32_t>(twips + 1e-6));
}

std::string spacingField(int32_t twips) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fmm", twips * 25.4 / 1440.0);
  return text;
}

}  // namespace zede::wren
