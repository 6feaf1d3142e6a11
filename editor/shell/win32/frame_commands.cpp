// The frame's commands: what the menu, the keys, the toolbar and the script
// box ask for.
#include <windows.h>
#include <commdlg.h>

#include "editor_dialogs.h"
#include "frame_ids.h"
#include "language_registry.h"
#include "options_dialogs.h"
#include "plugin_menu.h"
#include "print_commands.h"
#include "recent_files.h"
#include "shell_dialogs.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

// Every language's filter, then all files; line feeds become the zero
// bytes the dialog separates its strings with.
std::string fileFilter(const LanguageRegistry& languages) {
  std::string filter;
  // Each language's filter has to end in a line feed, or its last pattern would run into the next
  // name.
  for (int i = 0; i < languages.count(); ++i) filter += languages.at(i).info().fileFilter;
  filter += "All Files (*.*)\n*.*\n";
  for (char& c : filter)
    if (c == '\n') c = '\0';
  // The dialog reads pairs of strings up to an empty one. The last line feed already ended "*.*",
  // and this extra zero supplies the empty string after it.
  return filter + '\0';
}

}  // namespace

// Null when no document window is open; callers test for that before sending to it.
HWND WrenFrame::activeDocumentWindow() const {
  return reinterpret_cast<HWND>(SendMessageA(handles_.mdiClient, WM_MDIGETACTIVE, 0, 0));
}

HMENU WrenFrame::toolsMenu() const { return GetSubMenu(handles_.menu, 2); }

void WrenFrame::openFromDialog(HWND frame) {
  // An empty string here means that the dialog starts without a suggested name; the chosen path
  // comes back in the same buffer.
  char path[MAX_PATH] = {};
  // Kept in a variable because the dialog structure only points at the characters, which must last
  // until the call returns.
  std::string filter = fileFilter(editor_->languages);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = frame;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrTitle = "Open file";
  dialog.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameA(&dialog)) documents_.openAndShow(path);
}

void WrenFrame::goToLine(HWND frame) {
  HWND active = activeDocumentWindow();
  EditorView* view = active ? editorViewOf(active) : nullptr;
  if (!view) return;
  int line = runGoToLineDialog(frame, handles_.instance, view->view().caret.line + 1,
                               view->document().lineCount());
  if (line > 0) SendMessageA(active, WRN_GOTOLINE, 0, line - 1);
}

// Flips the setting, then brings the menu's check mark and the document windows in line with it.
// Printing is handed the same render settings.
void WrenFrame::toggleFolio() {
  RenderSettings& settings = editor_->render;
  settings.folioWysiwyg = !settings.folioWysiwyg;
  CheckMenuItem(handles_.menu, ID_EDIT_FOLIO,
                MF_BYCOMMAND | (settings.folioWysiwyg ? MF_CHECKED : MF_UNCHECKED));
  windows_.refresh();
}

void WrenFrame::runConfigure(HWND frame) {
  OptionsDialogContext context{handles_.instance, editor_->scripts, editor_->modules, editor_->languages,
                               editor_->plugins, editor_->settings, *store_};
  runOptionsDialog(frame, context);
  // Runs whatever the dialog returned. The box entries carry BuildScript pointers that
  // scriptChosen reads back, so they have to be renewed after the dialog had the script list in
  // its hands. The Tools menu follows, since its downloader entries depend on the current script.
  controls_.fillScriptBox(editor_->scripts);
  controls_.showCurrentScript(editor_->scripts);
  rebuildDownloaderMenu(toolsMenu(), editor_->plugins, editor_->scripts.current());
}

// Makes the script picked in the box the current one. Nothing is recorded or redrawn when the box
// has no selection, the entry has no script, or setCurrent refuses it.
void WrenFrame::scriptChosen() {
  ScriptList& scripts = editor_->scripts;
  HWND box = controls_.scriptBox();
  LRESULT index = SendMessageA(box, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  auto* script = reinterpret_cast<BuildScript*>(SendMessageA(box, CB_GETITEMDATA, index, 0));
  if (!script || !scripts.setCurrent(script)) return;
  // The settings hold the position as counted from the end of the list, not the box index.
  editor_->settings.currentScript = scripts.currentPositionFromLast();
  controls_.showCurrentScript(scripts);
  rebuildDownloaderMenu(toolsMenu(), editor_->plugins, scripts.current());
}

// Routes a command in a fixed order: script box, recent files, the frame's own ids, plug-in
// entries, and finally the MDI default. Each stage that takes the command returns 0, so later ones
// never see it.
LRESULT WrenFrame::command(HWND frame, WPARAM wParam, LPARAM lParam) {
  EditorSettings& settings = editor_->settings;
  PluginHost& plugins = editor_->plugins;
  const UINT command = LOWORD(wParam);
  if (command == IDC_SCRIPT_BOX) {
    // The box also reports events such as gaining focus under this id; the high word tells them
    // apart, and only a changed selection matters.
    if (HIWORD(wParam) == CBN_SELCHANGE) scriptChosen();
    return 0;
  }
  if (command >= ID_FILE_RECENT_FIRST && command <= ID_FILE_RECENT_LAST) {
    // The first recent id maps to index 0. The name is copied, so it stays intact should opening
    // the file reorder the list. An empty slot does nothing.
    std::string name = settings.recentFiles[command - ID_FILE_RECENT_FIRST];
    if (!name.empty()) documents_.openAndShow(name);
    return 0;
  }
  switch (command) {
    case ID_FILE_NEW:
      if (Document* document = documents_.openFile(nullptr, -1)) documents_.showDocument(*document);
      return 0;
    case ID_FILE_OPEN:
      openFromDialog(frame);
      return 0;
    case ID_FILE_CLOSE:
      if (HWND active = activeDocumentWindow()) SendMessageA(active, WM_CLOSE, 0, 0);
      return 0;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
      // These act on one document, so the active window gets the message unchanged; without one
      // the command is dropped.
      if (HWND active = activeDocumentWindow()) SendMessageA(active, WM_COMMAND, wParam, lParam);
      return 0;
    case ID_EDIT_GO_TO_LINE:
      goToLine(frame);
      return 0;
    case ID_FILE_PRINT:
      runPrint(frame, handles_.instance, activeDocumentWindow(), settings, editor_->render, printer_, *store_);
      return 0;
    case ID_FILE_PAGE_SETUP:
      runPageSetup(frame, handles_.instance, settings, printer_, *store_);
      return 0;
    case ID_FILE_EXIT:
      // Goes through WM_CLOSE, so leaving by the menu takes the same path as closing the window.
      SendMessageA(frame, WM_CLOSE, 0, 0);
      return 0;
    case ID_TOOLS_BUILD:
    case ID_TOOLS_BUILD_DOWNLOAD:
      buildFocusedDocument(*editor_, documents_, handles_, command == ID_TOOLS_BUILD_DOWNLOAD);
      return 0;
    case ID_EDIT_FOLIO:
      toggleFolio();
      return 0;
    case ID_TOOLS_CONFIGURE:
      runConfigure(frame);
      return 0;
    case ID_TOOLS_EDITOR_OPTIONS:
      runEditorOptionsDialog(frame, handles_.instance, settings, windows_, *store_);
      return 0;
    case ID_TOOLS_INSTALLATION:
      runInstallationDialog(frame, handles_.instance, settings.wrenPath, plugins);
      return 0;
    case ID_WINDOW_CASCADE:
      SendMessageA(handles_.mdiClient, WM_MDICASCADE, 0, 0);
      return 0;
    case ID_WINDOW_TILE:
      SendMessageA(handles_.mdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      return 0;
    case ID_WINDOW_ARRANGE:
      SendMessageA(handles_.mdiClient, WM_MDIICONARRANGE, 0, 0);
      return 0;
    case ID_HELP_INDEX:
      openHelpIndex(frame, settings.wrenPath);
      return 0;
    case ID_HELP_ABOUT:
      runAboutDialog(frame, handles_.instance);
      return 0;
  }
  // Plug-in entries get their ids at run time and cannot be cases above. False means that the id
  // is not a plug-in's.
  if (runPluginMenuCommand(command, frame, settings.wrenPath, plugins, editor_->scripts.current())) return 0;
  // DefFrameProcA needs the commands left over: it is what activates a document window picked from
  // the Window menu's list.
  return DefFrameProcA(frame, handles_.mdiClient, WM_COMMAND, wParam, lParam);
}

}  // namespace zede::wren
