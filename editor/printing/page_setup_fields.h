#pragma once
// The fields of the page-setup dialog and what they store: margins in
// hundredths of millimetres (the common dialog's unit), the column count
// and the column spacing typed in millimetres.
#include <cstdint>
#include <optional>
#include <string>

#include "editor_settings.h"

namespace zede::wren {

int32_t twipsToHundredthsMm(int32_t twips);
// Truncated, as the margins are taken back after the dialog.
int32_t hundredthsMmToTwips(int32_t hundredths);
Rect32 marginsToHundredthsMm(const Rect32& twips);
Rect32 marginsToTwips(const Rect32& hundredths);

// The count typed into "Number of columns:", clamped to 1-4; nothing while
// the field holds no number (it is being retyped).
std::optional<int32_t> columnsFromField(const std::string& text);

// "Space between:" holds millimetres with an optional unit ("12.5mm");
// the result is twips, truncated and clamped to 0-1440; nothing while the
// field holds no number.
std::optional<int32_t> spacingFromField(const std::string& text);
// How the field shows a spacing: millimetres with one decimal, "4.2mm".
std::string spacingField(int32_t twips);

}  // namespace zede::wren
