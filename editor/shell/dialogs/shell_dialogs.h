#pragma once
// The small dialogs of the frame itself.
#include <windows.h>

namespace zede::wren {

// Select language: the index of the chosen language in the registry, -1
// after Cancel.
int runSelectLanguageDialog(HWND owner, HINSTANCE instance);

// Help > About.
void runAboutDialog(HWND owner, HINSTANCE instance);

}  // namespace zede::wren
