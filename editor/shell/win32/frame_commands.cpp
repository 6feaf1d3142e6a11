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
#include "registry_settings_store.h"
#include "shell_dialogs.h"
#include "wren_app.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

HWND activeDocumentWindow() {
  return reinterpret_cast<HWND>(SendMessageA(app().mdiClient, WM_MDIGETACTIVE, 0, 0));
}

// Every language's filter, then all files; line feeds become the zero
// bytes the dialog separates its strings with.
std::string fileFilter() {
  std::string filter;
  for (int i = 0; i < languageCount(); ++i) filter += languageAt(i).info().fileFilter;
  filter += "All Files (*.*)\n*.*\n";
  for (char& c : filter)
    if (c == '\n') c = '\0';
  return filter + '\0';
}

void openFromDialog(HWND frame) {
  char path[MAX_PATH] = {};
  std::string filter = fileFilter();
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = frame;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrTitle = "Open file";
  dialog.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameA(&dialog)) openAndShow(path);
}

void goToLine(HWND frame) {
  HWND active = activeDocumentWindow();
  EditorView* view = active ? editorViewOf(active) : nullptr;
  if (!view) return;
  int line = runGoToLineDialog(frame, app().instance, view->view().caret.line + 1,
                               view->document().lineCount());
  if (line > 0) SendMessageA(active, WRN_GOTOLINE, 0, line - 1);
}

void toggleFolio() {
  RenderSettings& settings = editorSettings();
  settings.folioWysiwyg = !settings.folioWysiwyg;
  CheckMenuItem(app().menu, ID_EDIT_FOLIO,
                MF_BYCOMMAND | (settings.folioWysiwyg ? MF_CHECKED : MF_UNCHECKED));
  refreshEditorWindows();
}

void runConfigure(HWND frame) {
  WrenApp& state = app();
  OptionsDialogContext context{state.instance, state.scripts, state.modules, state.plugins, editorOptions(), *state.store};
  runOptionsDialog(frame, context);
  fillScriptBox();
  showCurrentScript();
  rebuildDownloaderMenu(toolsMenu(), state.plugins, state.scripts.current());
}

void scriptChosen() {
  WrenApp& state = app();
  LRESULT index = SendMessageA(state.scriptBox, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  auto* script = reinterpret_cast<BuildScript*>(SendMessageA(state.scriptBox, CB_GETITEMDATA, index, 0));
  if (!script || !state.scripts.setCurrent(script)) return;
  editorOptions().currentScript = state.scripts.currentPositionFromLast();
  showCurrentScript();
  rebuildDownloaderMenu(toolsMenu(), state.plugins, state.scripts.current());
}

}  // namespace

LRESULT frameCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
  WrenApp& state = app();
  const UINT command = LOWORD(wParam);
  if (command == IDC_SCRIPT_BOX) {
    if (HIWORD(wParam) == CBN_SELCHANGE) scriptChosen();
    return 0;
  }
  if (command >= ID_FILE_RECENT_FIRST && command <= ID_FILE_RECENT_LAST) {
    std::string name = editorOptions().recentFiles[command - ID_FILE_RECENT_FIRST];
    if (!name.empty()) openAndShow(name);
    return 0;
  }
  switch (command) {
    case ID_FILE_NEW:
      if (Document* document = openFile(nullptr, -1)) showDocument(*document);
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
      if (HWND active = activeDocumentWindow()) SendMessageA(active, WM_COMMAND, wParam, lParam);
      return 0;
    case ID_EDIT_GO_TO_LINE:
      goToLine(frame);
      return 0;
    case ID_FILE_PRINT:
      runPrint(frame, state.instance, activeDocumentWindow(), editorOptions(), *state.store);
      return 0;
    case ID_FILE_PAGE_SETUP:
      runPageSetup(frame, state.instance, editorOptions(), *state.store);
      return 0;
    case ID_FILE_EXIT:
      SendMessageA(frame, WM_CLOSE, 0, 0);
      return 0;
    case ID_TOOLS_BUILD:
    case ID_TOOLS_BUILD_DOWNLOAD:
      buildFocusedDocument(command == ID_TOOLS_BUILD_DOWNLOAD);
      return 0;
    case ID_EDIT_FOLIO:
      toggleFolio();
      return 0;
    case ID_TOOLS_CONFIGURE:
      runConfigure(frame);
      return 0;
    case ID_TOOLS_EDITOR_OPTIONS:
      runEditorOptionsDialog(frame, state.instance, editorOptions(), *state.store);
      return 0;
    case ID_TOOLS_INSTALLATION:
      runInstallationDialog(frame, state.instance, editorOptions().wrenPath, state.plugins);
      return 0;
    case ID_WINDOW_CASCADE:
      SendMessageA(state.mdiClient, WM_MDICASCADE, 0, 0);
      return 0;
    case ID_WINDOW_TILE:
      SendMessageA(state.mdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      return 0;
    case ID_WINDOW_ARRANGE:
      SendMessageA(state.mdiClient, WM_MDIICONARRANGE, 0, 0);
      return 0;
    case ID_HELP_INDEX:
      openHelpIndex();
      return 0;
    case ID_HELP_ABOUT:
      runAboutDialog(frame, state.instance);
      return 0;
  }
  if (runPluginMenuCommand(command, frame, editorOptions().wrenPath, state.plugins, state.scripts.current()))
    return 0;
  return DefFrameProcA(frame, state.mdiClient, WM_COMMAND, wParam, lParam);
}

}  // namespace zede::wren
