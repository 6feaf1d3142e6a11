// What the editing logic asks of its window: caret, scroll bars, status,
// clipboard, capture.
#include <cstring>

#include "clipboard_text.h"
#include "editor_window.h"

namespace zede::wren {
namespace {

constexpr int32_t kCaretWidth = 20;  // twips

}  // namespace

// The height is known only when the caret is placed, so no system caret is made here. A
// caretHeight_ of 0 records that.
void EditorWindowHost::createCaret() {
  hasCaret_ = true;
  caretHeight_ = 0;  // made at the next placement
}

// DestroyCaret is called only if placeCaret has really made a caret since the focus came.
void EditorWindowHost::destroyCaret() {
  if (hasCaret_ && caretHeight_ > 0) DestroyCaret();
  hasCaret_ = false;
  caretHeight_ = 0;
}

void EditorWindowHost::placeCaret(int32_t x, int32_t y, int32_t height) {
  if (!hasCaret_) return;
  // The caret of a window with its own device context is given in that
  // context's units, here twips, in which y grows upwards: the caret's
  // rectangle grows from the point given towards the top, so the point is
  // its bottom left corner.
  if (height != caretHeight_) {
    if (caretHeight_ > 0) DestroyCaret();
    CreateCaret(window_, nullptr, kCaretWidth, height);
    caretHeight_ = height;
    ShowCaret(window_);
  }
  SetCaretPos(x, -(y + height));
}

void EditorWindowHost::setScrollBar(ScrollBar bar, int32_t range, int32_t page, int32_t position,
                                    bool enabled) {
  BarState& last = bars_[bar];
  if (last.range == range && last.page == page && last.position == position &&
      last.enabled == enabled)
    return;
  last = BarState{range, page, position, enabled};
  int which = bar == kScrollVertical ? SB_VERT : SB_HORZ;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL keeps a bar in place, greyed, when there is nothing to scroll. Without it
  // the bar would vanish and the client area would change size.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = range;
  // nPage is unsigned, so a negative page would turn into a huge one.
  info.nPage = static_cast<UINT>(page > 0 ? page : 0);
  info.nPos = position;
  SetScrollInfo(window_, which, &info, TRUE);
  EnableScrollBar(window_, which, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void EditorWindowHost::setStatusText(int part, const std::string& text) {
  // The line and column shown are those of the active document window's
  // caret; a window in the background follows a build's markers unseen.
  if (part == 1 && windows_->lastActive() != window_) return;
  windows_->frame().setStatusText(part, text);
}

bool EditorWindowHost::clipboardText(std::string& text) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window_)) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      text = fromClipboardLineEnds(std::string(bytes, strnlen(bytes, GlobalSize(data))));
      GlobalUnlock(data);
      found = true;
    }
  }
  CloseClipboard();
  return found;
}

void EditorWindowHost::setClipboardText(const std::string& bytes) {
  if (!OpenClipboard(window_)) return;
  EmptyClipboard();
  const std::string text = toClipboardLineEnds(bytes);
  if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    char* bytes = static_cast<char*>(GlobalLock(data));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    if (!SetClipboardData(CF_TEXT, data)) GlobalFree(data);
  }
  CloseClipboard();
}

void EditorWindowHost::captureMouse(bool capture) {
  if (capture)
    SetCapture(window_);
  else
    ReleaseCapture();
}

void EditorWindowHost::historyChanged(bool canUndo, bool canRedo) {
  windows_->frame().historyChanged(canUndo, canRedo);
}

}  // namespace zede::wren
