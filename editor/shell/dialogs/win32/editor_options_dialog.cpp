// Tools > Editor options: a tab control over four pages, one page alive at
// a time. The pages change the settings in place; OK writes them to the
// store, Cancel reads them back from it.
#include <windows.h>
#include <commctrl.h>

#include "dialog_controls.h"
#include "editor_dialog_ids.h"
#include "editor_dialogs.h"
#include "editor_options_store.h"
#include "options_pages.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

// Says which font table of the render settings a page edits; None leaves the context's font
// pointer null.
enum class PageTable { None, Editor, Printer };

struct PageKind {
  const char* tab;
  int templateId;
  DLGPROC procedure;
  PageTable fonts;
};

// The order is the tab order: addTabs inserts row i as tab i, and showPage takes the selected
// tab's index as the row. The two font pages share template and procedure and differ only in their
// table.
const PageKind kPages[] = {
    {"Editor Fonts", IDD_FONT_PAGE, fontPageProcedure, PageTable::Editor},
    {"Printer Fonts", IDD_FONT_PAGE, fontPageProcedure, PageTable::Printer},
    {"Colors", IDD_COLOUR_PAGE, colourPageProcedure, PageTable::None},
    {"Other", IDD_OTHER_PAGE, otherPageProcedure, PageTable::None},
};

// Filled by position in runEditorOptionsDialog, so the field order matters there. Pages reach
// workingTabSize through the context, and it is copied to the render settings only on OK.
struct OptionsDialog {
  HINSTANCE instance;
  RenderSettings& render;
  EditorSettings& editor;
  EditorWindows& windows;
  SettingsStore& store;
  EditorOptionsSnapshot opened;
  int32_t workingTabSize;
  OptionsPageContext context;
  HWND page = nullptr;
};

OptionsDialog& dialogOf(HWND dialog) {
  return *reinterpret_cast<OptionsDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The current page goes first: it stores its values as it is destroyed.
void closePage(OptionsDialog& state) {
  // DestroyWindow returns after the page has handled WM_DESTROY, so its values are in place for
  // whatever the caller does next.
  if (state.page) DestroyWindow(state.page);
  state.page = nullptr;
}

// All pages share one context, so the old page must be gone before the font pointer changes, and
// the pointer must be set before the new page is created, since WM_INITDIALOG runs inside
// CreateDialogParamA.
void showPage(HWND dialog, OptionsDialog& state, int index) {
  closePage(state);
  const PageKind& kind = kPages[index];
  state.context.fonts = kind.fonts == PageTable::Editor    ? &state.render.fonts
                        : kind.fonts == PageTable::Printer ? &state.render.printerFonts
                                                           : nullptr;
  state.page = CreateDialogParamA(state.instance, MAKEINTRESOURCEA(kind.templateId), dialog,
                                  kind.procedure, reinterpret_cast<LPARAM>(&state.context));
  if (state.page) placeOver(state.page, dialog, IDC_OPTIONS_PLACEHOLDER);
}

void addTabs(HWND tabs) {
  for (int i = 0; i < static_cast<int>(sizeof kPages / sizeof kPages[0]); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kPages[i].tab);
    SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
}

// Closing the page first brings its last values into the settings, and the tab size must be copied
// before the settings are stored.
void finishOk(HWND dialog, OptionsDialog& state) {
  closePage(state);
  state.render.tabSize = state.workingTabSize;
  storeEditorOptions(state.render, state.editor, state.store);
  state.windows.refresh();
  EndDialog(dialog, IDOK);
}

// The page writes into the settings as it closes, so reading back has to come afterwards to undo
// those values too.
void finishCancel(HWND dialog, OptionsDialog& state) {
  closePage(state);
  readBackEditorOptions(state.store, state.opened, state.render, state.editor);
  state.windows.refresh();
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK optionsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto& state = *reinterpret_cast<OptionsDialog*>(lParam);
      addTabs(GetDlgItem(dialog, IDC_OPTIONS_TABS));
      showPage(dialog, state, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_OPTIONS_TABS && header->code == TCN_SELCHANGE) {
        // TCN_SELCHANGE arrives after the selection has moved, so this is the new tab; -1 means
        // none.
        int index = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        if (index >= 0) showPage(dialog, dialogOf(dialog), index);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        finishOk(dialog, dialogOf(dialog));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        finishCancel(dialog, dialogOf(dialog));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool runEditorOptionsDialog(HWND owner, HINSTANCE instance, EditorSettings& settings,
                            EditorWindows& windows, SettingsStore& store) {
  RenderSettings& render = windows.settings();
  OptionsDialog state{instance, render, settings, windows, store, {render, settings}, render.tabSize, {}};
  // Set after state exists because it points at state's own workingTabSize. For the same reason
  // state must not be copied or moved while the dialog runs.
  state.context = OptionsPageContext{&render, &settings, &state.workingTabSize, nullptr, &windows};
  INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_EDITOR_OPTIONS), owner,
                                   optionsProcedure, reinterpret_cast<LPARAM>(&state));
  return result == IDOK;
}

}  // namespace zede::wren
