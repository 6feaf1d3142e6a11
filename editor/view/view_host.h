#pragma once
// What the editing logic of a document window asks of its window: beeps,
// repaints, the caret, the scroll bars, the status bar, the clipboard, the
// drag timer and the mouse capture.
#include <cstdint>
#include <string>

namespace zede::wren {

enum ScrollBar { kScrollHorizontal = 0, kScrollVertical = 1 };

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual void beep() = 0;
  virtual void repaint() = 0;
  // Window twips, y downwards from the client area's top.
  virtual void placeCaret(int32_t x, int32_t y, int32_t height) = 0;
  // A range of 0 to `range` with a page of `page`; disabled keeps it shown
  // but unusable.
  virtual void setScrollBar(ScrollBar bar, int32_t range, int32_t page, int32_t position,
                            bool enabled) = 0;
  virtual void setStatusText(int part, const std::string& text) = 0;
  virtual bool clipboardText(std::string& text) = 0;
  virtual void setClipboardText(const std::string& text) = 0;
  virtual void startDragTimer() = 0;
  virtual void stopDragTimer() = 0;
  virtual void captureMouse(bool capture) = 0;
  // Undo and Redo possible now.
  virtual void historyChanged(bool canUndo, bool canRedo) = 0;
};

}  // namespace zede::wren
