#pragma once
// The document window, class "WrenEditor": one Document shown and edited.
// Its creation parameter is the Document (through the MDICREATESTRUCT's
// lParam for an MDI child).
#include <windows.h>

#include <string>

#include "editor_view.h"
#include "render_settings.h"

namespace zede::wren {

// The editor's own window messages.
constexpr UINT WRN_PRINT = WM_USER + 1;
constexpr UINT WRN_GOTOLINE = WM_USER + 2;
constexpr UINT WRN_FINDNEXT = WM_USER + 3;
constexpr UINT WRN_FINDPREV = WM_USER + 4;
constexpr UINT WRN_OPENFILE = WM_USER + 5;

// The frame's commands a document window runs.
enum EditorCommand : WORD {
  kCommandSave = 57603,
  kCommandSaveAs = 40006,
  kCommandUndo = 57643,
  kCommandRedo = 57644,
  kCommandSelectAll = 57642,
  kCommandCut = 57635,
  kCommandCopy = 57634,
  kCommandPaste = 57637,
  kCommandFind = 57636,
  kCommandReplace = 57641,
};

constexpr char kEditorClassName[] = "WrenEditor";

// What a document window tells the frame. The frame installs its own; until
// then nothing is told.
class EditorFrame {
 public:
  virtual ~EditorFrame() = default;
  virtual void setStatusText(int part, const std::string& text) {}
  virtual void documentFocused(HWND window, Document& document) {}
  virtual void documentUnfocused(HWND window) {}
  virtual void documentClosed(HWND window, Document& document) {}
  virtual void historyChanged(bool canUndo, bool canRedo) {}
  virtual void addRecentFile(const std::string& name) {}
};
void setEditorFrame(EditorFrame* frame);

// The settings every document window draws with; change them, then call
// refreshEditorWindows.
RenderSettings& editorSettings();
// Remakes the screen fonts at 100 %, resets every document's line heights
// and repaints every document window.
void refreshEditorWindows();

bool registerEditorClass(HINSTANCE instance);
// The open Find or Replace dialog, for the message loop; null when none.
HWND editorFindDialog();
// The window that last had the focus; null when it closed.
HWND lastActiveEditor();
// The editing state of a document window (null for another window).
EditorView* editorViewOf(HWND window);

}  // namespace zede::wren
