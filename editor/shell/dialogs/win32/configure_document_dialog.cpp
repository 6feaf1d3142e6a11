// Configure document: the document's language and version, and its
// handler's settings page over the placeholder. The page learns how the
// dialog closed before it goes, and keeps its choice only after OK.
#include "dialog_controls.h"
#include "document.h"
#include "editor_dialog_ids.h"
#include "editor_dialogs.h"
#include "handler_windows_win32.h"
#include "language_handler.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

// Lives on the stack of runConfigureDocumentDialog, which stays in place until the modal dialog
// has ended. page is null while no settings page exists.
struct ConfigureDialog {
  Document& document;
  HWND page = nullptr;
};

ConfigureDialog& dialogOf(HWND dialog) {
  return *reinterpret_cast<ConfigureDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// A document without a handler gets an empty language name and no settings page; its version can
// still be edited.
void initialise(HWND dialog, ConfigureDialog& state) {
  LanguageHandler* handler = state.document.handler();
  SetDlgItemTextA(dialog, IDC_CONFIG_LANGUAGE, handler ? handler->info().name : "");
  SendDlgItemMessageA(dialog, IDC_CONFIG_VERSION, EM_LIMITTEXT, kVersionMax, 0);
  SetDlgItemTextA(dialog, IDC_CONFIG_VERSION, state.document.version.substr(0, kVersionMax).c_str());
  if (handler) state.page = static_cast<HWND>(handler->createSettingsPage(dialog, nullptr));
  if (state.page) placeOver(state.page, dialog, IDC_CONFIG_PLACEHOLDER);
}

// The settings page is closed first, while the dialog around it still exists, and is given the
// result. Only IDOK writes to the document here, and it marks the document modified even when the
// version text is the same.
void finish(HWND dialog, ConfigureDialog& state, int result) {
  closeSettingsPage(state.page, result);
  state.page = nullptr;
  if (result == IDOK) {
    state.document.version = dialogItemText(dialog, IDC_CONFIG_VERSION).substr(0, kVersionMax);
    state.document.modified = true;
  }
  EndDialog(dialog, result);
}

INT_PTR CALLBACK configureProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      initialise(dialog, *reinterpret_cast<ConfigureDialog*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        finish(dialog, dialogOf(dialog), LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

struct WindowSearch {
  const Document* document;
  HWND found;
};

// Returning FALSE stops the enumeration at the first match. Documents are compared by address, so
// another document with equal contents does not match.
BOOL CALLBACK findDocumentWindow(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<WindowSearch*>(search);
  EditorView* view = editorViewOf(window);
  if (view && &view->document() == wanted->document) {
    wanted->found = window;
    return FALSE;
  }
  return TRUE;
}

// EnumChildWindows passes only descendants, so the top-level window itself is tested first. The
// outcome is read from found, which also decides whether the outer enumeration goes on.
BOOL CALLBACK searchTopWindow(HWND window, LPARAM search) {
  findDocumentWindow(window, search);
  auto* wanted = reinterpret_cast<WindowSearch*>(search);
  if (!wanted->found) EnumChildWindows(window, findDocumentWindow, search);
  return wanted->found ? FALSE : TRUE;
}

// Document windows live on this thread, top-level or inside the frame.
HWND windowOf(const Document& document) {
  WindowSearch search{&document, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), searchTopWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

bool runConfigureDocumentDialog(HWND owner, HINSTANCE instance, Document& document) {
  ConfigureDialog state{document};
  INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CONFIGURE_DOCUMENT), owner,
                                   configureProcedure, reinterpret_cast<LPARAM>(&state));
  // Runs after OK and Cancel alike, once the dialog is gone. A document with no window open leaves
  // the focus where it is.
  if (HWND window = windowOf(document)) SetFocus(window);
  return result == IDOK;
}

}  // namespace zede::wren
