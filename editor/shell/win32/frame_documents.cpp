#include "frame_documents.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "editor_dialogs.h"
#include "file_names.h"
#include "frame_ids.h"
#include "language_registry.h"
#include "recent_files.h"
#include "shell_dialogs.h"

namespace zede::wren {
namespace {

// Keeps the list of open documents, the project tree and the MDI child windows in step. openFile
// turns a name into a listed document, showDocument activates its window or creates one, and
// openAndShow chains the two. In the other direction FrameOfEditors receives focus changes, undo
// state, closes and recent names from the editor side and updates the shared WrenApp state.
// installEditorFrame has to run before those calls can arrive.
constexpr int kRecentPosition = 10;  // in the File menu

}  // namespace

FrameDocuments::FrameDocuments(Editor& editor, EditorWindows& windows, const FrameHandles& handles,
                               FrameControls& controls)
    : editor_(&editor), windows_(&windows), handles_(&handles), controls_(&controls),
      tree_(editor.documents, *this) {
  windows.setFrame(this);
  editor.documents.hooks().observer = &tree_;
}

FrameDocuments::~FrameDocuments() {
  windows_->setFrame(nullptr);
  if (editor_->documents.hooks().observer == &tree_) editor_->documents.hooks().observer = nullptr;
}

void FrameDocuments::listDocument(Document& document) {
  open_.insert(open_.begin(), OpenEntry{&document, nullptr});
  tree_.addDocument(document);
}

FrameDocuments::OpenEntry* FrameDocuments::findEntry(const Document& document) {
  for (OpenEntry& entry : open_)
    if (entry.document == &document) return &entry;
  return nullptr;
}

FrameDocuments::OpenEntry* FrameDocuments::findEntryByNumber(uint32_t documentNumber) {
  for (OpenEntry& entry : open_)
    if (entry.document->documentNumber() == documentNumber) return &entry;
  return nullptr;
}

void FrameDocuments::setStatusText(int part, const std::string& text) { controls_->setStatusText(part, text); }

void FrameDocuments::documentFocused(HWND window, Document& document) {
  focusedEditor_ = window;
  focusedDocument_ = &document;
  controls_->updateDocumentCommands(handles_->menu, true);
}

void FrameDocuments::documentUnfocused(HWND window) {
  if (focusedEditor_ != window) return;
  focusedEditor_ = nullptr;
  focusedDocument_ = nullptr;
  controls_->updateDocumentCommands(handles_->menu, false);
}

void FrameDocuments::documentClosed(HWND window, Document& document) {
  if (focusedEditor_ == window) documentUnfocused(window);
  tree_.forgetDocument(document.documentNumber());
  tree_.removeDocument(document);
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [&](const OpenEntry& entry) { return entry.document == &document; }),
              open_.end());
  if (!windows_->lastActive()) {
    EnableWindow(controls_->findBox(), FALSE);
    controls_->updateUndoCommand(handles_->menu, false, false);
  }
  editor_->documents.close(&document);
}

void FrameDocuments::historyChanged(bool canUndo, bool canRedo) {
  controls_->updateUndoCommand(handles_->menu, canUndo, canRedo);
}

void FrameDocuments::addRecentFile(const std::string& name) {
  if (!zede::wren::addRecentFile(editor_->settings.recentFiles, name)) return;
  rebuildRecentMenu();
}

Document* FrameDocuments::openFile(const std::string* name, int32_t language) {
  OpenDocuments& documents = editor_->documents;
  if (!name) {
    int chosen = runSelectLanguageDialog(handles_->frame, handles_->instance, documents.languages());
    if (chosen < 0) return nullptr;
    Document& document = documents.create();
    documents.setLanguage(document, chosen);
    listDocument(document);
    tree_.buildInfoItems(document, false);
    return &document;
  }
  std::string path = withDefaultExtension(*name);
  if (Document* open = documents.find(path)) {
    // A document a build opened for its error lines has no entry yet.
    if (!findEntry(*open)) {
      listDocument(*open);
      tree_.buildInfoItems(*open, false);
    }
    return open;
  }
  Document& document = documents.create();
  document.setName(path);
  if (!documents.identifyLanguage(document)) {
    int index = language == -1 ? runSelectLanguageDialog(handles_->frame, handles_->instance, documents.languages())
                               : documents.languages().indexOf(language);
    if (index < 0) {
      documents.close(&document);
      return nullptr;
    }
    documents.setLanguage(document, index);
  }
  // A file that is not there leaves an empty document of that name, which
  // saving creates. One that is there but cannot be read is not opened: an
  // empty document saved under its name would destroy it.
  listDocument(document);
  std::string unreadable;
  if (!document.reloadDocument(unreadable) && !unreadable.empty()) {
    tree_.removeDocument(document);
    open_.erase(open_.begin());
    documents.close(&document);
    unreadable[0] = char(std::toupper(static_cast<unsigned char>(unreadable[0])));
    MessageBoxA(handles_->frame, unreadable.c_str(), "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  tree_.buildInfoItems(document, false);
  return &document;
}

void FrameDocuments::showDocument(Document& document) {
  OpenEntry* entry = findEntry(document);
  if (!entry) {
    std::string name = document.name();
    openFile(&name, -1);
    entry = findEntry(document);
    if (!entry) return;
  }
  if (entry->window && IsWindow(entry->window)) {
    SendMessageA(handles_->mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(entry->window), 0);
    SetFocus(entry->window);
    return;
  }
  // A maximised document window keeps the new one maximised.
  bool maximised = focusedEditor_ && IsZoomed(focusedEditor_);
  DocumentWindowCreation creation{&document, windows_};
  MDICREATESTRUCTA create{};
  create.szClass = kEditorClassName;
  create.szTitle = document.name().c_str();
  create.hOwner = handles_->instance;
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  create.style = WS_VSCROLL | WS_HSCROLL | (maximised ? WS_MAXIMIZE : 0);
  create.lParam = reinterpret_cast<LPARAM>(&creation);
  HWND window = reinterpret_cast<HWND>(
      SendMessageA(handles_->mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  entry = findEntry(document);
  if (!window || !entry) return;
  entry->window = window;
  SetFocus(window);
}

void FrameDocuments::openAndShow(const std::string& name) {
  if (name.empty()) return;
  if (Document* document = openFile(&name, -1)) showDocument(*document);
}

void FrameDocuments::rebuildRecentMenu() {
  const RecentFiles& files = editor_->settings.recentFiles;
  if (files[0].empty()) return;
  HMENU file = GetSubMenu(handles_->menu, 0);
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
  DrawMenuBar(handles_->frame);
}

bool FrameDocuments::closeAll() {
  std::vector<HWND> windows;
  for (const OpenEntry& entry : open_)
    if (entry.window) windows.push_back(entry.window);
  for (HWND window : windows)
    if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  for (const OpenEntry& entry : open_)
    if (entry.window && IsWindow(entry.window)) return false;
  return true;
}

void FrameDocuments::focusDocument(uint32_t documentNumber) {
  OpenEntry* entry = findEntryByNumber(documentNumber);
  if (entry && entry->window) {
    SendMessageA(handles_->mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(entry->window), 0);
    SetFocus(entry->window);
  }
}

void FrameDocuments::goToLine(uint32_t documentNumber, int32_t line) {
  OpenEntry* entry = findEntryByNumber(documentNumber);
  if (entry && entry->window) SendMessageA(entry->window, WRN_GOTOLINE, 0, line);
}

void FrameDocuments::configureDocument(Document& document) {
  OpenEntry* entry = findEntry(document);
  if (runConfigureDocumentDialog(handles_->frame, handles_->instance, document))
    tree_.buildInfoItems(document, true);
  if (entry && entry->window) SetFocus(entry->window);
}

void FrameDocuments::openAndShow(const std::string& path, int32_t language) {
  if (Document* opened = openFile(&path, language)) showDocument(*opened);
}

void FrameDocuments::focusLastEditor() {
  if (HWND last = windows_->lastActive()) SetFocus(last);
}

}  // namespace zede::wren
