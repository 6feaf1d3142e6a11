#pragma once
// The open documents of the frame: opening and creating them, their
// windows, the recent files, and what the document windows and the project
// tree tell the frame.
#include <windows.h>

#include <string>
#include <vector>

#include "editor.h"
#include "frame_controls.h"
#include "frame_handles.h"
#include "project_tree.h"
#include "wren_editor.h"

namespace zede::wren {

class FrameDocuments : public EditorFrame, public TreeChoices {
 public:
  // Installs itself as the document windows' frame and its tree as the
  // documents' attachment observer.
  FrameDocuments(Editor& editor, EditorWindows& windows, const FrameHandles& handles,
                 FrameControls& controls);
  ~FrameDocuments() override;
  FrameDocuments(const FrameDocuments&) = delete;
  FrameDocuments& operator=(const FrameDocuments&) = delete;

  ProjectTree& tree() { return tree_; }

  // A new document when `name` is null (its language chosen by the user),
  // else the file of that name, the one already open if it is. `language`:
  // the language id a name no language claims gets, -1 to ask. Null when
  // the user cancels.
  Document* openFile(const std::string* name, int32_t language);
  // Activates the document's window, made when it has none.
  void showDocument(Document& document);
  void openAndShow(const std::string& name);
  void rebuildRecentMenu();
  // Asks every window to close; false when a save question was cancelled.
  bool closeAll();
  HWND focusedEditor() const { return focusedEditor_; }

  // --- the document windows
  void setStatusText(int part, const std::string& text) override;
  void documentFocused(HWND window, Document& document) override;
  void documentUnfocused(HWND window) override;
  void documentClosed(HWND window, Document& document) override;
  void historyChanged(bool canUndo, bool canRedo) override;
  void addRecentFile(const std::string& name) override;

  // --- the project tree
  void focusDocument(uint32_t documentNumber) override;
  void goToLine(uint32_t documentNumber, int32_t line) override;
  void configureDocument(Document& document) override;
  void openAndShow(const std::string& path, int32_t language) override;
  Document* focusedDocument() const override { return focusedDocument_; }
  void focusLastEditor() override;

 private:
  struct OpenEntry {
    Document* document;
    HWND window;  // null until showDocument makes it
  };

  OpenEntry* findEntry(const Document& document);
  OpenEntry* findEntryByNumber(uint32_t documentNumber);
  void listDocument(Document& document);

  Editor* editor_;
  EditorWindows* windows_;
  const FrameHandles* handles_;
  FrameControls* controls_;
  ProjectTree tree_;
  std::vector<OpenEntry> open_;  // newest first
  HWND focusedEditor_ = nullptr;
  Document* focusedDocument_ = nullptr;
};

}  // namespace zede::wren
