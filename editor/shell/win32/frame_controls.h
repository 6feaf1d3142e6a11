#pragma once
// The frame's controls: status bar, toolbar with its find box and script
// box, and the commands that follow the active document.
#include <windows.h>

#include <string>

#include "build_script.h"
#include "wren_editor.h"

namespace zede::wren {

class FrameControls {
 public:
  // The find box searches in the document window that last had the focus.
  explicit FrameControls(EditorWindows& windows) : windows_(&windows) {}
  ~FrameControls();
  FrameControls(const FrameControls&) = delete;
  FrameControls& operator=(const FrameControls&) = delete;

  void create(HWND frame, HINSTANCE instance);
  // Once the frame is shown: the find box's edit field exists only then.
  void hookFindBox();

  HWND statusBar() const { return statusBar_; }
  HWND toolbar() const { return toolbar_; }
  HWND findBox() const { return findBox_; }
  HWND scriptBox() const { return scriptBox_; }

  void setStatusText(int part, const std::string& text);
  void showCurrentScript(ScriptList& scripts);
  void fillScriptBox(ScriptList& scripts);
  // The commands of a document window, on while one has the focus.
  void updateDocumentCommands(HMENU menu, bool enabled);
  void updateUndoCommand(HMENU menu, bool canUndo, bool canRedo);

 private:
  static LRESULT CALLBACK toolbarRelay(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK findEditRelay(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
  void createToolbar(HINSTANCE instance);
  RECT buttonRect(int command) const;
  void rememberSearch(const std::string& text);
  void setToolbarButton(int command, bool enabled);

  EditorWindows* windows_;
  HWND frame_ = nullptr;
  HWND statusBar_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND findBox_ = nullptr;
  HWND scriptBox_ = nullptr;
  HFONT boxFont_ = nullptr;
};

}  // namespace zede::wren
