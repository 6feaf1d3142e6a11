#pragma once
// The about box ("A propos"): the program icon and its labels, closed by OK.
#include <windows.h>

void showAboutBox(HWND owner);
