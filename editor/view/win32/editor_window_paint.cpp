// Painting: the whole window drawn into a memory bitmap, then copied in one
// transfer, so nothing flickers.
#include "editor_window.h"

namespace zede::wren {

// Renders the view into a bitmap of the client area's size, kept in the EditorWindow and remade
// when that size changes; an empty client area skips the drawing but still validates the window
// through BeginPaint and EndPaint.
void paintEditor(EditorWindow& editor) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(editor.window, &paint);
  RECT client;
  GetClientRect(editor.window, &client);
  int width = client.right, height = client.bottom;
  if (width > 0 && height > 0) {
    if (!editor.memoryDc || width != editor.bitmapWidth || height != editor.bitmapHeight) {
      if (editor.memoryDc) {
        // A bitmap cannot be deleted while selected into a device context, so the original one
        // goes back first.
        SelectObject(editor.memoryDc, editor.oldBitmap);
        DeleteObject(editor.bitmap);
        DeleteDC(editor.memoryDc);
      }
      HDC screen = GetDC(nullptr);
      editor.memoryDc = CreateCompatibleDC(screen);
      editor.bitmap = CreateCompatibleBitmap(screen, width, height);
      ReleaseDC(nullptr, screen);
      editor.oldBitmap = SelectObject(editor.memoryDc, editor.bitmap);
      editor.bitmapWidth = width;
      editor.bitmapHeight = height;
    }
    {
      GdiSurface surface(editor.memoryDc, editor.windows->fonts());
      editor.view->paint(surface);
    }
    // The window's own context is in twips with y upwards, while the copy is counted in pixels
    // from the top left.
    int mode = SetMapMode(dc, MM_TEXT);
    BitBlt(dc, 0, 0, width, height, editor.memoryDc, 0, 0, SRCCOPY);
    SetMapMode(dc, mode);
  }
  EndPaint(editor.window, &paint);
}

}  // namespace zede::wren
