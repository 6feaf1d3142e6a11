#pragma once
// The editing side of a document window: its caret, selection and scroll
// position, and what keys, characters, the mouse and the editing commands
// do to its document. The window turns its messages into these calls; the
// logic itself needs no window, so it is tested without one.
#include <cstdint>
#include <string>

#include "renderer.h"
#include "view_host.h"

namespace zede::wren {

enum EditKey {
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyHome,
  kKeyEnd,
  kKeyPageUp,
  kKeyPageDown,
  kKeyDelete,
  kKeyInsert,
  kKeyShift,
  kKeyF2,
  kKeyOther,
};

// Characters with a meaning of their own.
constexpr char kCharBackspace = 8;
constexpr char kCharLineFeed = 10;  // Ctrl+Enter
constexpr char kCharEnter = 13;
constexpr char kCharEscape = 27;
constexpr char kCharTab = 9;

// The modes that belong to the whole editor, not to one window: every view
// of an editor is given the same.
struct EditingModes {
  bool overwrite = false;
};

constexpr size_t kFindTextMax = 1024;

// The caret and the selection follow the text whoever changes it (a build
// putting in or taking out error markers, say): the view watches its
// document.
class EditorView : public TextWatcher {
 public:
  // `measure` is the surface the geometric questions are asked on.
  EditorView(Document& document, const Renderer& renderer, RenderSurface& measure, ViewHost& host,
             EditingModes& modes);
  ~EditorView() override;
  EditorView(const EditorView&) = delete;
  EditorView& operator=(const EditorView&) = delete;

  Document& document() { return *view_.document; }
  const RenderView& view() const { return view_; }
  RenderView& view() { return view_; }
  const Renderer& renderer() const { return *renderer_; }
  int32_t caretPosition() const { return view_.caret.position; }
  int32_t documentHeight() const { return documentHeight_; }
  bool extending() const { return extending_; }

  // --- window life ---
  void resize(int32_t width, int32_t height);
  void paint(RenderSurface& surface);
  void updateScrollBars();

  // --- input ---
  void keyDown(EditKey key, bool ctrl);
  void keyUp(EditKey key);
  void character(char byte);
  void mouseDown(int32_t x, int32_t y);
  void mouseMove(int32_t x, int32_t y);
  void mouseUp();
  void dragTimer();
  // Scroll-bar requests.
  enum ScrollRequest { kLineBack, kLineForward, kPageBack, kPageForward, kSetPosition };
  void scroll(ScrollBar bar, ScrollRequest request, int32_t position = 0);

  // --- commands and view messages ---
  void undo();
  void redo();
  void selectAll();
  void copy();
  void cut();
  void paste();
  void goToLine(int32_t line);
  // Selects the next (or previous) match of `find`, from the caret round
  // the whole text; CR placeholders in `find` stand for line breaks.
  bool search(const std::string& find, bool matchCase, bool forward);
  // From `start` on (inclusive), round the whole text; -1 when nothing.
  int32_t findForward(const std::string& bytes, bool matchCase, int32_t start) const;
  int32_t findBackward(const std::string& bytes, bool matchCase, int32_t start) const;
  void replace(const std::string& find, const std::string& replacement, bool matchCase);
  void replaceAll(const std::string& find, const std::string& replacement, bool matchCase);
  // The selected bytes (at most kFindTextMax - 1), or "" without a selection.
  std::string selectedText() const;
  void setCaret(int32_t position);
  void followCaret(bool updateRememberedX);
  void placeCaret();
  // "Ln %d, Col %d" of the caret into the status bar.
  void showCaretStatus();

  int32_t rememberedX() const { return rememberedX_; }
  int32_t caretY() const { return caretY_; }

  // A change made through the view's own caret is the view's, which moves
  // the caret itself; any other moves the caret and the selection with the
  // text, and the caret is placed again when the window is next painted.
  void textChanged(const TextChange& change) override;

 private:
  void refreshHistory();
  // After undo or redo: the caret to where the change was (-1: none was).
  void showReplayed(int32_t position);
  void moveCaretByKey(EditKey key, bool ctrl);
  bool moveVertically(int32_t lines);
  void afterCaretMove(int32_t oldPosition, bool horizontal);
  void changeCase(int32_t from, int32_t to, bool upper);
  bool deleteSelection();
  // A change of the text may leave the selection's ends beyond it (an undo
  // in the middle of a drag, say); they are brought back inside.
  void keepSelectionInText();
  void deleteAtCaret();
  void typeCharacter(char byte);
  void caretToPoint(int32_t x, int32_t y);
  void clampScroll();
  void setScroll(int32_t horizontal, int32_t vertical);
  int32_t caretLineHeight() const;
  std::string withLineBreaks(const std::string& text) const;
  bool matchesAt(const std::string& bytes, bool matchCase, int32_t position) const;
  void showMatch(int32_t match, int32_t length);
  bool wordWrap() const { return renderer_->settings().editWordWrap; }

  RenderView view_;
  const Renderer* renderer_;
  RenderSurface* measure_;
  ViewHost* host_;
  EditingModes* modes_;
  // From the text's left edge, so 0 is the column the window's 240 twips
  // show first.
  int32_t rememberedX_ = 0;
  int32_t caretY_ = 240;
  int32_t documentHeight_ = 0;
  bool extending_ = false;
  bool dragging_ = false;
  bool autoScrolling_ = false;
  int32_t dragX_ = 0, dragY_ = 0;
  int32_t caretHeight_ = 0;
  bool f2Held_ = false;
  bool shiftHeld_ = false;
  bool caretMoved_ = false;  // by a change made elsewhere, not placed since
};

}  // namespace zede::wren
