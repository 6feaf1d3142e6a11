#pragma once
// File > Page Setup and File > Print. The printer's device mode and names
// stay in `printer` from one dialog to the next, for as long as the editor
// runs.
#include <windows.h>

#include "editor_settings.h"
#include "printer_choice.h"
#include "render_settings.h"

namespace zede::wren {

// The page-setup dialog: margins, and the columns of the printed page.
void runPageSetup(HWND owner, HINSTANCE instance, EditorSettings& settings, PrinterChoice& printer,
                  SettingsStore& store);

// The print dialog; on OK the document window prints (WRN_PRINT) on the
// chosen printer. Nothing happens without a document window.
void runPrint(HWND owner, HINSTANCE instance, HWND documentWindow, EditorSettings& settings,
              RenderSettings& render, PrinterChoice& printer, SettingsStore& store);

}  // namespace zede::wren
