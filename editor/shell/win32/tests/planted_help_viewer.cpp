// A stranger's hhctrl.ocx, put where a load by bare name would find it
// before the system's: the help tests check that Wren never loads it.
#include <windows.h>

extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpA(HWND, LPCSTR, UINT, DWORD_PTR) { return nullptr; }
