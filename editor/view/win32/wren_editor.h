#pragma once
// The document window, class "WrenEditor": one Document shown and edited.
#include <windows.h>

#include <string>
#include <vector>

#include "editor_view.h"
#include "open_documents.h"
#include "picture_loader_win32.h"
#include "render_settings.h"
#include "screen_fonts.h"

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

// What a document window tells the frame. Until the frame installs its
// own, nothing is told.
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

// What WRN_PRINT does: prints the view's document on the printer device
// context; answers the number of pages laid out. Until one is installed a
// document window prints nothing.
class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;
  virtual LRESULT print(RenderView& view, HDC printer, bool selectionOnly) = 0;
};

// What every document window of one editor shares: the settings they draw
// with (the editor's), the screen fonts and the renderer over them, the
// editing modes, the one Find dialog, the window that last had the focus.
// Each window's creation parameter is a DocumentWindowCreation naming its
// document and these.
class EditorWindows {
 public:
  EditorWindows(OpenDocuments& documents, RenderSettings& settings, EditingModes& modes);
  ~EditorWindows();
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;

  // Registers the class "WrenEditor" once per instance; makes the fonts.
  bool registerClass(HINSTANCE instance);

  // Change them, then call refresh.
  RenderSettings& settings() { return *settings_; }
  // Remakes the screen fonts at 100 %, resets every document's line heights
  // and repaints every document window.
  void refresh();

  void setFrame(EditorFrame* frame) { frame_ = frame ? frame : &noFrame_; }
  void setPrinter(DocumentPrinter* printer) { printer_ = printer; }

  // The open Find or Replace dialog, for the message loop; null when none.
  HWND findDialog() const { return findDialog_; }
  // The window that last had the focus; null when it closed.
  HWND lastActive() const { return lastActive_; }

  // --- for the document windows themselves
  OpenDocuments& documents() { return *documents_; }
  EditingModes& modes() { return *modes_; }
  EditorFrame& frame() { return *frame_; }
  DocumentPrinter* printer() { return printer_; }
  const Renderer& renderer() const { return renderer_; }
  const ScreenFonts& fonts() const { return fonts_; }
  UINT findMessage() const { return findMessage_; }
  void setFindDialog(HWND dialog) { findDialog_ = dialog; }
  void setLastActive(HWND window) { lastActive_ = window; }
  void windowOpened(HWND window);
  void windowClosed(HWND window);

 private:
  OpenDocuments* documents_;
  RenderSettings* settings_;
  EditingModes* modes_;
  ScreenFonts fonts_;
  Renderer renderer_;
  FilePictureLoader pictures_;
  EditorFrame noFrame_;
  EditorFrame* frame_ = &noFrame_;
  DocumentPrinter* printer_ = nullptr;
  HWND lastActive_ = nullptr;
  HWND findDialog_ = nullptr;
  UINT findMessage_ = 0;
  std::vector<HWND> windows_;
};

// The creation parameter of a WrenEditor window (through the
// MDICREATESTRUCT's lParam for an MDI child): the window procedure has no
// other way to reach the state its windows share.
struct DocumentWindowCreation {
  Document* document;
  EditorWindows* windows;
};

// The editing state of a document window (null for another window).
EditorView* editorViewOf(HWND window);

}  // namespace zede::wren
