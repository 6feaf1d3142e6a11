#pragma once
// The pages of Editor options: child dialogs over the dialog's placeholder,
// one at a time, each editing the settings in place.
#include <windows.h>

#include <cstdint>

#include "editor_settings.h"
#include "render_settings.h"

namespace zede::wren {

class EditorWindows;

// What every page is created with (its creation parameter).
struct OptionsPageContext {
  RenderSettings* render = nullptr;
  EditorSettings* editor = nullptr;
  // The dialog's copy of the tab size, which only OK makes the setting.
  int32_t* workingTabSize = nullptr;
  // The table a font page edits.
  FontTable* fonts = nullptr;
  // The document windows, which show every change at once.
  EditorWindows* windows = nullptr;
};

INT_PTR CALLBACK fontPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK colourPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK otherPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The context a page was created with.
OptionsPageContext& pageContextOf(HWND page);
void keepPageContext(HWND page, LPARAM creationParameter);

}  // namespace zede::wren
