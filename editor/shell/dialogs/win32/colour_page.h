#pragma once
// What the Colors page does once the colour chooser has answered.
#include <windows.h>

#include "render_settings.h"

namespace zede::wren {

// Posted by the page to itself when a row is chosen; opens the chooser for
// the selected row.
constexpr UINT WRN_CHOOSE_COLOUR = WM_APP + 41;

// Stores the colour of the class, redraws the list and refreshes every
// document window.
void takeChosenColour(HWND page, int syntaxClass, Colour colour);

}  // namespace zede::wren
