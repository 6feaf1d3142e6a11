#pragma once
// The small dialogs of the frame itself.
#include <windows.h>

namespace zede::wren {

class LanguageRegistry;

// Select language: the index of the chosen language in the registry, -1
// after Cancel.
int runSelectLanguageDialog(HWND owner, HINSTANCE instance, const LanguageRegistry& languages);

// Go to line: the 1-based line chosen, from 1 to lineCount; 0 after
// Cancel. `currentLine` (1-based) is offered first.
int runGoToLineDialog(HWND owner, HINSTANCE instance, int currentLine, int lineCount);

// Help > About.
void runAboutDialog(HWND owner, HINSTANCE instance);

}  // namespace zede::wren
