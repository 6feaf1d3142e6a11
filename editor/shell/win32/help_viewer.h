#pragma once
// HTML Help's viewer library, loaded by its full path: from where the
// system registered its component, else from the system folder. A bare name
// would let the search reach the program's and the current directory, and
// the current directory follows the last opened source.
#include <windows.h>

#include <string>

namespace zede::wren {

// The viewer's file, or empty when the system has none.
std::string helpViewerPath();

// The viewer's HtmlHelpA, or null. The library stays loaded: the help
// window it opens lives on after the call.
using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
HtmlHelpProc loadHelpViewer();

}  // namespace zede::wren
