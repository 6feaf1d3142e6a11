// Go to line (Ctrl+G): the line the caret of the active document goes to.
#include <cstdio>

#include "frame_ids.h"
#include "shell_dialogs.h"

namespace zede::wren {
namespace {

// Owned by runGoToLineDialog and read through the pointer kept in DWLP_USER for as long as the
// modal dialog is open.
struct GoToLine {
  int current;
  int lineCount;
};

INT_PTR CALLBACK goToLineProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const GoToLine& lines = *reinterpret_cast<const GoToLine*>(lParam);
      char text[64];
      std::snprintf(text, sizeof text, "Line number (1 to %d):", lines.lineCount);
      SetDlgItemTextA(dialog, IDC_GO_TO_LINE_RANGE, text);
      SetDlgItemInt(dialog, IDC_GO_TO_LINE_NUMBER, static_cast<UINT>(lines.current), FALSE);
      // Selects the whole number, so that typing replaces it.
      SendDlgItemMessageA(dialog, IDC_GO_TO_LINE_NUMBER, EM_SETSEL, 0, -1);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetFocus(GetDlgItem(dialog, IDC_GO_TO_LINE_NUMBER));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const GoToLine& lines = *reinterpret_cast<const GoToLine*>(GetWindowLongPtrA(dialog, DWLP_USER));
          BOOL read = FALSE;
          // Read as unsigned: empty text, a minus sign or a number too large for a UINT leaves
          // read FALSE. With 120 lines, 120 is accepted, while 0 and 121 beep and keep the dialog
          // open with the text selected.
          UINT line = GetDlgItemInt(dialog, IDC_GO_TO_LINE_NUMBER, &read, FALSE);
          // A line that does not exist is asked for again.
          if (!read || line < 1 || line > static_cast<UINT>(lines.lineCount)) {
            MessageBeep(MB_OK);
            SendDlgItemMessageA(dialog, IDC_GO_TO_LINE_NUMBER, EM_SETSEL, 0, -1);
            return TRUE;
          }
          EndDialog(dialog, static_cast<INT_PTR>(line));
          return TRUE;
        }
        case IDCANCEL:
          // Accepted lines start at 1, which leaves 0 free to mean cancelled.
          EndDialog(dialog, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

int runGoToLineDialog(HWND owner, HINSTANCE instance, int currentLine, int lineCount) {
  GoToLine lines{currentLine, lineCount};
  INT_PTR chosen = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_GO_TO_LINE), owner, goToLineProcedure,
                                   reinterpret_cast<LPARAM>(&lines));
  // A dialog that could not be created returns 0 or -1, and both become 0, the same answer as
  // Cancel.
  return chosen > 0 ? static_cast<int>(chosen) : 0;
}

}  // namespace zede::wren
