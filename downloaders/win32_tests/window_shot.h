/*
 * Repaints a window, lets its messages run, then copies the screen pixels beneath it into a memory
 * bitmap and writes them out behind hand-filled BMP headers. As the pixels come from the screen,
 * whatever covers the window is in the picture too.
 */
#pragma once
// For looking at what a test showed: when ZEDE_SHOTS names a folder, a
// window's area of the screen is saved there as <name>.bmp.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zede::testing {

inline void saveWindowShot(HWND window, const std::string& name) {
  char folder[MAX_PATH] = "";
  if (!GetEnvironmentVariableA("ZEDE_SHOTS", folder, MAX_PATH)) return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG message;
  // Twenty rounds of 10 ms give controls about 200 ms to finish painting.
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(10);
  }
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // The negative height puts the top row first in memory.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  // BMP rows are padded to multiples of four bytes: a width of 5 needs 15 and takes 16.
  const DWORD stride = (DWORD(width) * 3 + 3) & ~3u, size = stride * DWORD(height);
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                        DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
  if (FILE* out = std::fopen((std::string(folder) + "\\" + name + ".bmp").c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, size, 1, out);
    std::fclose(out);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace zede::testing
