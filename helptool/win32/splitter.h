#pragma once
// A thin bar between two panes that the user drags; the parent hears of
// each move through kSplitterMoved with the new left edge of the bar in
// its client coordinates as wParam.
#include <windows.h>

constexpr UINT kSplitterMoved = WM_APP + 1;
constexpr int kSplitterWidth = 4;

HWND createSplitter(HWND parent, int id);
