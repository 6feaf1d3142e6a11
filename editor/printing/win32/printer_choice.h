#pragma once
// The printer chosen in the last Print or Page Setup dialog: its device
// mode and names, kept in memory (never stored) for the next dialog by the
// frame that shows them.
#include <windows.h>

namespace zede::wren {

struct PrinterChoice {
  HGLOBAL devMode = nullptr;
  HGLOBAL devNames = nullptr;
};

// After a Print or Page Setup dialog returned without OK: tells the user
// when that was a failure (no printer, say), not a Cancel.
void reportDialogFailure(HWND owner);

}  // namespace zede::wren
