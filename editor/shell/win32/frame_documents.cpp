// The open documents of the frame: opening and creating them, their
// windows, the recent files, and what the document windows tell the frame.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "file_names.h"
#include "frame_ids.h"
#include "language_registry.h"
#include "open_documents.h"
#include "recent_files.h"
#include "shell_dialogs.h"
#include "wren_app.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

constexpr int kRecentPosition = 10;  // in the File menu

void listDocument(Document& document) {
  app().open.insert(app().open.begin(), OpenEntry{&document, nullptr});
  addTreeItem(document, nullptr);
}

class FrameOfEditors : public EditorFrame {
 public:
  void setStatusText(int part, const std::string& text) override { zede::wren::setStatusText(part, text); }

  void documentFocused(HWND window, Document& document) override {
    WrenApp& state = app();
    state.focusedEditor = window;
    state.focusedDocument = &document;
    updateDocumentCommands(window);
  }

  void documentUnfocused(HWND window) override {
    WrenApp& state = app();
    if (state.focusedEditor != window) return;
    state.focusedEditor = nullptr;
    state.focusedDocument = nullptr;
    updateDocumentCommands(nullptr);
  }

  void documentClosed(HWND window, Document& document) override {
    WrenApp& state = app();
    if (state.focusedEditor == window) documentUnfocused(window);
    if (state.treeSelection.kind != TreeSelection::None &&
        state.treeSelection.documentNumber == document.documentNumber())
      state.treeSelection = TreeSelection{};
    removeTreeItem(document, nullptr);
    state.open.erase(std::remove_if(state.open.begin(), state.open.end(),
                                    [&](const OpenEntry& entry) { return entry.document == &document; }),
                     state.open.end());
    if (!lastActiveEditor()) {
      EnableWindow(state.findBox, FALSE);
      updateUndoCommand(false, false);
    }
    openDocuments().close(&document);
  }

  void historyChanged(bool canUndo, bool canRedo) override { updateUndoCommand(canUndo, canRedo); }
  void addRecentFile(const std::string& name) override { noteRecentFile(name); }
};

}  // namespace

void installEditorFrame() {
  static FrameOfEditors frame;
  setEditorFrame(&frame);
  installTreeObserver();
}

OpenEntry* findEntry(const Document& document) {
  for (OpenEntry& entry : app().open)
    if (entry.document == &document) return &entry;
  return nullptr;
}

OpenEntry* findEntryByNumber(uint32_t documentNumber) {
  for (OpenEntry& entry : app().open)
    if (entry.document->documentNumber() == documentNumber) return &entry;
  return nullptr;
}

Document* openFile(const std::string* name, int32_t language) {
  WrenApp& state = app();
  if (!name) {
    int chosen = runSelectLanguageDialog(state.frame, state.instance);
    if (chosen < 0) return nullptr;
    Document& document = openDocuments().create();
    document.setLanguage(chosen);
    listDocument(document);
    buildInfoItems(document, false);
    return &document;
  }
  std::string path = withDefaultExtension(*name);
  if (Document* open = openDocuments().find(path)) {
    // A document a build opened for its error lines has no entry yet.
    if (!findEntry(*open)) {
      state.open.insert(state.open.begin(), OpenEntry{open, nullptr});
      addTreeItem(*open, nullptr);
      buildInfoItems(*open, false);
    }
    return open;
  }
  Document& document = openDocuments().create();
  document.setName(path);
  if (!document.handler()) {
    int index = language == -1 ? runSelectLanguageDialog(state.frame, state.instance)
                               : languageIndexOf(language);
    if (index < 0) {
      openDocuments().close(&document);
      return nullptr;
    }
    document.setLanguage(index);
  }
  // A file that is not there leaves an empty document of that name, which
  // saving creates. One that is there but cannot be read is not opened: an
  // empty document saved under its name would destroy it.
  listDocument(document);
  std::string unreadable;
  if (!document.reloadDocument(unreadable) && !unreadable.empty()) {
    removeTreeItem(document, nullptr);
    state.open.erase(state.open.begin());
    openDocuments().close(&document);
    unreadable[0] = char(std::toupper(static_cast<unsigned char>(unreadable[0])));
    MessageBoxA(state.frame, unreadable.c_str(), "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  buildInfoItems(document, false);
  return &document;
}

void showDocument(Document& document) {
  WrenApp& state = app();
  OpenEntry* entry = findEntry(document);
  if (!entry) {
    std::string name = document.name();
    openFile(&name, -1);
    entry = findEntry(document);
    if (!entry) return;
  }
  if (entry->window && IsWindow(entry->window)) {
    SendMessageA(state.mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(entry->window), 0);
    SetFocus(entry->window);
    return;
  }
  // A maximised document window keeps the new one maximised.
  bool maximised = state.focusedEditor && IsZoomed(state.focusedEditor);
  MDICREATESTRUCTA create{};
  create.szClass = kEditorClassName;
  create.szTitle = document.name().c_str();
  create.hOwner = state.instance;
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  create.style = WS_VSCROLL | WS_HSCROLL | (maximised ? WS_MAXIMIZE : 0);
  create.lParam = reinterpret_cast<LPARAM>(&document);
  HWND window = reinterpret_cast<HWND>(
      SendMessageA(state.mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  entry = findEntry(document);
  if (!window || !entry) return;
  entry->window = window;
  SetFocus(window);
}

void openAndShow(const std::string& name) {
  if (name.empty()) return;
  if (Document* document = openFile(&name, -1)) showDocument(*document);
}

void noteRecentFile(const std::string& name) {
  if (!addRecentFile(editorOptions().recentFiles, name)) return;
  rebuildRecentMenu();
}

void rebuildRecentMenu() {
  const RecentFiles& files = editorOptions().recentFiles;
  if (files[0].empty()) return;
  HMENU file = GetSubMenu(app().menu, 0);
  for (;;) {
    UINT id = GetMenuItemID(file, kRecentPosition);
    if (id < ID_FILE_RECENT_FIRST || id > ID_FILE_RECENT_LAST) break;
    DeleteMenu(file, kRecentPosition, MF_BYPOSITION);
  }
  int position = kRecentPosition;
  for (int n = 1; n <= 4; ++n) {
    if (files[n - 1].empty()) continue;
    std::string text = recentMenuText(n, files[n - 1]);
    InsertMenuA(file, position++, MF_BYPOSITION | MF_STRING, recentFileCommand(n), text.c_str());
  }
  DrawMenuBar(app().frame);
}

}  // namespace zede::wren
