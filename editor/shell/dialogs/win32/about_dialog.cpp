// Help > About (108): the program and its version.
#include <cstdio>

#include "frame_ids.h"
#include "shell_dialogs.h"
#include "version.h"

namespace zede::wren {
namespace {

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char version[128];
      // A longer text is cut to 127 characters plus the terminator, so it cannot run past the
      // buffer.
      std::snprintf(version, sizeof version, "Version %s (%s)", wrenVersion(), wrenBuildDate());
      SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, version);
      return TRUE;
    }
    case WM_COMMAND:
      // Esc and the title bar's close button arrive as IDCANCEL. A modal dialog stays open until
      // EndDialog is called, so both ids must reach it.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

void runAboutDialog(HWND owner, HINSTANCE instance) {
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ABOUT), owner, aboutProcedure, 0);
}

}  // namespace zede::wren
