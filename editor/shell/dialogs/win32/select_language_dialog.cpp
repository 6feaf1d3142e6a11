// Select language (137): which language a new or unknown file is.
#include "frame_ids.h"
#include "language_registry.h"
#include "shell_dialogs.h"

namespace zede::wren {
namespace {

// The registry comes as the dialog's parameter: the list is filled once,
// at WM_INITDIALOG, and the choice is its index.
INT_PTR CALLBACK selectLanguageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = GetDlgItem(dialog, IDC_LANGUAGE_LIST);
  switch (message) {
    case WM_INITDIALOG: {
      const auto& languages = *reinterpret_cast<const LanguageRegistry*>(lParam);
      for (int i = 0; i < languages.count(); ++i) {
        LRESULT item = SendMessageA(list, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(languages.at(i).info().name));
        SendMessageA(list, CB_SETITEMDATA, item, i);
      }
      SendMessageA(list, CB_SETCURSEL, 0, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
          EndDialog(dialog, item == CB_ERR ? -1 : SendMessageA(list, CB_GETITEMDATA, item, 0));
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, -1);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int runSelectLanguageDialog(HWND owner, HINSTANCE instance, const LanguageRegistry& languages) {
  INT_PTR chosen = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SELECT_LANGUAGE), owner,
                                   selectLanguageProcedure, reinterpret_cast<LPARAM>(&languages));
  return chosen >= 0 && chosen < languages.count() ? static_cast<int>(chosen) : -1;
}

}  // namespace zede::wren
