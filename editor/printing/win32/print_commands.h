#pragma once
// File > Page Setup and File > Print. The printer's device mode and names
// stay in memory from one dialog to the next, for as long as the editor
// runs.
#include <windows.h>

#include "editor_settings.h"

namespace zede::wren {

// The page-setup dialog: margins, and the columns of the printed page.
void runPageSetup(HWND owner, HINSTANCE instance, EditorSettings& settings, SettingsStore& store);

// The print dialog; on OK the document window prints (WRN_PRINT) on the
// chosen printer. Nothing happens without a document window.
void runPrint(HWND owner, HINSTANCE instance, HWND documentWindow, EditorSettings& settings,
              SettingsStore& store);

}  // namespace zede::wren
