// The frame's commands run by a document window: save, save as, undo, redo,
// select all, the clipboard, and the Find and Replace dialogs; and closing.
#include <string>

#include "editor_window.h"
#include "language_registry.h"

namespace zede::wren {
namespace {

// Routes a command number to the view or to the file and dialog helpers here, answering 0 when it
// ran and 1 when the number is not one of these. Saving an untitled document falls through to
// saveAs, and closeEditor relies on the same path, letting the window go only when it reports
// success. The Find or Replace dialog outlives the call that opens it: it works on buffers inside
// the EditorWindow, which findDialogMessage reads at each request. The handle kept in
// EditorWindows tells whether a dialog is open and has to be cleared when it goes.
std::string extensionOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t separator = path.find_last_of("\\/");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return "";
  return path.substr(dot + 1);
}

// Saving can empty the undo records without the view being involved, so the frame is told the new
// state from here.
void refreshUndo(EditorWindow& editor) {
  editor.windows->frame().historyChanged(!editor.document->undoRecords().empty(), editor.document->canRedo());
}

// Returns false with the document untouched when the dialog gives no name, and otherwise the
// result of the write.
bool saveAs(EditorWindow& editor) {
  Document& document = *editor.document;
  // Every language's filter pairs, then all files, preselected.
  std::string filter;
  // Counts strings, not pairs: each line feed ends a description or a pattern, so two languages
  // with one pair each give 4.
  int pairs = 0;
  OpenDocuments& documents = editor.windows->documents();
  const LanguageRegistry& languages = documents.languages();
  for (int i = 0; i < languages.count(); ++i) {
    for (char c : std::string(languages.at(i).info().fileFilter)) {
      filter += c == '\n' ? '\0' : c;
      pairs += c == '\n';
    }
  }
  // The length is given because a string built from the literal alone would stop at the first
  // null: 15 characters, a null, 3 characters and a null make 20.
  filter += std::string("All Files (*.*)\0*.*\0", 20);
  // An empty string, here one more null, ends the dialog's filter list.
  filter += '\0';
  char file[MAX_PATH] = {};
  lstrcpynA(file, document.name().c_str(), MAX_PATH);
  std::string extension = extensionOf(document.name());
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = editor.window;
  dialog.lpstrFilter = filter.c_str();
  // The index counts from 1: with 4 strings, 4 / 2 + 1 = 3 selects the entry after the two
  // language pairs.
  dialog.nFilterIndex = static_cast<DWORD>(pairs / 2 + 1);
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = "Save file as";
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY;
  if (!GetSaveFileNameA(&dialog)) return false;

  // Taken before the rename, since the fallback below needs the language the document had; 0
  // stands for none.
  int32_t language = document.handler() ? document.handler()->info().id : 0;
  document.setName(file);
  // A name no language claims keeps the document's language, with that
  // language's default settings.
  if (!documents.identifyLanguage(document) && language != 0)
    documents.setLanguage(document, languages.indexOf(language));
  SetWindowTextA(editor.window, document.name().c_str());
  editor.windows->frame().addRecentFile(document.name());
  bool saved = document.saveDocument();
  refreshUndo(editor);
  return saved;
}

bool save(EditorWindow& editor) {
  if (editor.document->isUntitled()) return saveAs(editor);
  bool saved = editor.document->saveDocument();
  refreshUndo(editor);
  return saved;
}

// The dialog is modeless and keeps pointers to the request and both texts, so these are members of
// the editor and not locals. A selection that does not fit is cut to kFindTextMax - 1 bytes.
void openFindDialog(EditorWindow& editor, bool replace) {
  if (editor.windows->findDialog()) return;
  std::string selected = editor.view->selectedText();
  lstrcpynA(editor.findText, selected.c_str(), kFindTextMax);
  FINDREPLACEA& request = editor.findReplace;
  request = FINDREPLACEA{};
  request.lStructSize = sizeof request;
  request.hwndOwner = editor.window;
  // findDialogMessage reads neither a direction nor a whole word flag, so the controls for them
  // are hidden.
  request.Flags = FR_DOWN | FR_HIDEWHOLEWORD | FR_HIDEUPDOWN;
  request.lpstrFindWhat = editor.findText;
  request.wFindWhatLen = kFindTextMax;
  request.lpstrReplaceWith = editor.replaceText;
  request.wReplaceWithLen = kFindTextMax;
  editor.windows->setFindDialog(replace ? ReplaceTextA(&request) : FindTextA(&request));
}

}  // namespace

LRESULT editorCommand(EditorWindow& editor, WORD command) {
  EditorView& view = *editor.view;
  switch (command) {
    case kCommandSave: save(editor); return 0;
    case kCommandSaveAs: saveAs(editor); return 0;
    case kCommandUndo: view.undo(); return 0;
    case kCommandRedo: view.redo(); return 0;
    case kCommandSelectAll: view.selectAll(); return 0;
    case kCommandCut: view.cut(); return 0;
    case kCommandCopy: view.copy(); return 0;
    case kCommandPaste: view.paste(); return 0;
    case kCommandFind: openFindDialog(editor, false); return 0;
    case kCommandReplace: openFindDialog(editor, true); return 0;
    default: return 1;
  }
}

void findDialogMessage(EditorWindow& editor, const FINDREPLACEA& request) {
  bool matchCase = (request.Flags & FR_MATCHCASE) != 0;
  // Tested first because the dialog is already closing by itself: its handle is only dropped, not
  // destroyed.
  if (request.Flags & FR_DIALOGTERM) {
    editor.windows->setFindDialog(nullptr);
  } else if (request.Flags & FR_FINDNEXT) {
    editor.view->search(editor.findText, matchCase, true);
  } else if (request.Flags & FR_REPLACEALL) {
    editor.view->replaceAll(editor.findText, editor.replaceText, matchCase);
  } else if (request.Flags & FR_REPLACE) {
    editor.view->replace(editor.findText, editor.replaceText, matchCase);
  }
}

// Several windows share the one dialog slot, so only the dialog's owner may take it down. It must
// go before the owner's EditorWindow does, as it still points into that object's buffers.
void forgetFindDialog(EditorWindows& windows, HWND window) {
  HWND dialog = windows.findDialog();
  if (dialog && GetWindow(dialog, GW_OWNER) == window) {
    DestroyWindow(dialog);
    windows.setFindDialog(nullptr);
  }
}

// True means the window may close; an unmodified document passes without a question.
bool closeEditor(EditorWindow& editor) {
  Document& document = *editor.document;
  if (!document.modified) return true;
  std::string question = "Do you want to save " + document.name() + "?";
  switch (MessageBoxA(editor.window, question.c_str(), "File has changed",
                      MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // A failed or cancelled save keeps the window and what it holds.
      return save(editor);
    case IDNO:
      return true;
    default:
      return false;
  }
}

}  // namespace zede::wren
