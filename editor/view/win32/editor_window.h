#pragma once
// The state behind one WrenEditor window, shared by the files that handle
// its messages.
#include <windows.h>
#include <commdlg.h>

#include <memory>

#include "gdi_surface.h"
#include "wren_editor.h"

namespace zede::wren {

// Twips and the pixels of the display, which the window's messages use.
struct PixelScale {
  int dpiX = 96, dpiY = 96;
  int32_t twipsX(int pixels) const { return MulDiv(pixels, 1440, dpiX); }
  int32_t twipsY(int pixels) const { return MulDiv(pixels, 1440, dpiY); }
  int pixelsX(int32_t twips) const { return MulDiv(twips, dpiX, 1440); }
  int pixelsY(int32_t twips) const { return MulDiv(twips, dpiY, 1440); }
};

class EditorWindowHost : public ViewHost {
 public:
  EditorWindowHost(HWND window, EditorWindows& windows) : window_(window), windows_(&windows) {}
  void beep() override { MessageBeep(MB_OK); }
  void repaint() override { InvalidateRect(window_, nullptr, FALSE); }
  void placeCaret(int32_t x, int32_t y, int32_t height) override;
  void setScrollBar(ScrollBar bar, int32_t range, int32_t page, int32_t position,
                    bool enabled) override;
  void setStatusText(int part, const std::string& text) override;
  bool clipboardText(std::string& text) override;
  void setClipboardText(const std::string& text) override;
  void startDragTimer() override { SetTimer(window_, 1, 75, nullptr); }
  void stopDragTimer() override { KillTimer(window_, 1); }
  void captureMouse(bool capture) override;
  void historyChanged(bool canUndo, bool canRedo) override;

  // The caret exists only while the window has the focus.
  void createCaret();
  void destroyCaret();

 private:
  HWND window_;
  EditorWindows* windows_;
  bool hasCaret_ = false;
  int32_t caretHeight_ = 0;  // twips; 0 while none is made
  // What each bar was last given: setting a bar costs a redraw of it.
  struct BarState {
    int32_t range = -1, page = -1, position = -1;
    bool enabled = false;
  };
  BarState bars_[2];
};

struct EditorWindow {
  EditorWindow(HWND window, Document& document, EditorWindows& windows);
  ~EditorWindow();

  HWND window;
  Document* document;
  EditorWindows* windows;
  PixelScale scale;
  EditorWindowHost host;
  HDC ownDc;
  std::unique_ptr<GdiSurface> measure;
  std::unique_ptr<EditorView> view;
  // The memory bitmap painting goes through, kept while its size holds.
  HDC memoryDc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  int bitmapWidth = 0, bitmapHeight = 0;
  // Shared with the Find and Replace dialogs.
  char findText[kFindTextMax] = {};
  char replaceText[kFindTextMax] = {};
  FINDREPLACEA findReplace{};
};

EditorWindow* editorWindowOf(HWND window);

// Messages handled in their own files.
void paintEditor(EditorWindow& editor);
LRESULT editorCommand(EditorWindow& editor, WORD command);
void findDialogMessage(EditorWindow& editor, const FINDREPLACEA& request);
bool closeEditor(EditorWindow& editor);
void forgetFindDialog(EditorWindows& windows, HWND window);
EditKey editKeyOf(WPARAM virtualKey);

}  // namespace zede::wren
