/*
 * Turns the last common dialog error into a message box, and stays silent on code 0, which is what
 * a Cancel leaves.
 */
#include "printer_choice.h"

#include <commdlg.h>
#include <cderr.h>

#include <cstdio>

namespace zede::wren {

void reportDialogFailure(HWND owner) {
  DWORD error = CommDlgExtendedError();
  if (error == 0) return;
  char text[96];
  if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
    std::snprintf(text, sizeof text, "No printer is installed.");
  else
    std::snprintf(text, sizeof text, "The printer could not be used (error 0x%04lX).",
                  static_cast<unsigned long>(error));
  MessageBoxA(owner, text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zede::wren
