/*
 * Runs the modal configuration dialog, whose pages edit the caller's settings, scripts and modules
 * in place. One child page is open at a time, and the script and paths pages put their controls'
 * values into the shared context as they are destroyed. OK therefore closes the page before
 * writeAll saves the context, and Cancel closes it before readAll loads the kept values over it.
 * Tabs 0 and 1 are fixed; the tabs from 2 on follow the order of the state's language list.
 */
#include "options_dialogs.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "dialog_controls.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "module_page.h"
#include "options_dialog_ids.h"
#include "script_page.h"
#include "scripts_file.h"

namespace zede::wren {

namespace {

// The languages with a tab of their own: those that are built, by modules.
std::vector<const LanguageInfo*> moduleLanguages(const LanguageRegistry& registry) {
  std::vector<const LanguageInfo*> languages;
  for (int i = 0; i < registry.count(); ++i) {
    const LanguageInfo& info = registry.at(i).info();
    // Only a buildable value of exactly 1 counts, and the language also needs a page template and
    // a module file name, since its tab uses both.
    if (info.buildable == 1 && info.modulePage != 0 && info.moduleFile) languages.push_back(&info);
  }
  return languages;
}

// Paths are kept and substituted without a closing backslash.
std::string withoutClosingBackslash(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // Every closing separator goes: "C:\Wren\\" gives "C:\Wren" and "C:\" gives "C:". scriptsFile()
  // adds its own backslash after the result.
  return path;
}

INT_PTR CALLBACK pathsPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  auto* settings = pageState<EditorSettings>(page);
  switch (message) {
    case WM_INITDIALOG:
      settings = reinterpret_cast<EditorSettings*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(settings));
      limitText(page, IDC_PATHS_WREN, kSettingTextMax);
      limitText(page, IDC_PATHS_WORK, kSettingTextMax);
      setDialogItemText(page, IDC_PATHS_WREN, settings->wrenPath);
      setDialogItemText(page, IDC_PATHS_WORK, settings->workPath);
      return TRUE;
    case WM_DESTROY:
      // The pointer is null until WM_INITDIALOG has stored it, so a page that never got that far
      // changes nothing.
      if (!settings) return FALSE;
      settings->wrenPath = withoutClosingBackslash(dialogItemText(page, IDC_PATHS_WREN));
      settings->workPath = withoutClosingBackslash(dialogItemText(page, IDC_PATHS_WORK));
      SetWindowLongPtrA(page, DWLP_USER, 0);
      return TRUE;
  }
  return FALSE;
}

// What the store holds of the dialog's settings, as they were when it opened.
struct StoredSettings {
  // readAll falls back on these when the store has no value for a key, for example when nothing
  // has been saved yet.
  std::string wrenPath, refPath, workPath;
  bool autoOutput;
};

// Lives on the stack of runOptionsDialog for as long as the modal loop runs; the dialog and the
// script page keep addresses into it.
struct OptionsState {
  OptionsDialogContext& context;
  // Where the scripts and modules came from; the files are written back
  // there whatever the Paths page now says, which counts from the next start.
  std::string installation;
  StoredSettings opened;
  std::vector<const LanguageInfo*> languages;
  ScriptPageContext scriptPage;
  HWND page = nullptr;
};

std::string scriptsFile(const std::string& installation) { return installation + "\\modules\\scripts.ini"; }

// DestroyWindow sends WM_DESTROY before it returns, so the page's edits are in the context once
// this is done. The handle is cleared so that a second call, as from the dialog's own WM_DESTROY
// after OK, does nothing.
void closePage(OptionsState& state) {
  if (state.page) DestroyWindow(state.page);
  state.page = nullptr;
}

void openPage(HWND dialog, OptionsState& state, int tab) {
  closePage(state);
  OptionsDialogContext& context = state.context;
  if (tab == 0) {
    state.page = createScriptPage(dialog, state.scriptPage);
  } else if (tab == 1) {
    state.page = CreateDialogParamA(context.instance, MAKEINTRESOURCEA(IDD_PATHS_PAGE), dialog, pathsPageProc,
                                    LPARAM(&context.settings));
  } else if (tab - 2 < int(state.languages.size())) {
    // Tab 2 is languages[0]. With three languages, tabs 2 to 4 have a page and a tab 5 would leave
    // the frame empty.
    const LanguageInfo& language = *state.languages[size_t(tab - 2)];
    state.page = createModulePage(dialog, context.instance, language.modulePage, context.modules.of(language.moduleFile),
                                  context.plugins);
  }
  if (state.page) placeOverFrame(state.page, dialog, IDC_OPTIONS_FRAME);
}

// OK: every file and setting the dialog edits; false, after saying which,
// when a file could not be written.
bool writeAll(HWND dialog, OptionsState& state) {
  OptionsDialogContext& context = state.context;
  // Failures are collected rather than returned at once, so one file that can't be written keeps
  // neither the other files nor the store from being written.
  std::vector<std::string> failed;
  if (!saveScripts(scriptsFile(state.installation), context.scripts)) failed.push_back(scriptsFile(state.installation));
  for (const LanguageInfo* language : state.languages) {
    if (!saveModules(context.modules.of(language->moduleFile), state.installation, language->moduleFile))
      failed.push_back(moduleFilePath(state.installation, language->moduleFile));
  }
  context.store.writeText(setting::kWrenPath, context.settings.wrenPath);
  context.store.writeText(setting::kRefPath, context.settings.refPath);
  context.store.writeText(setting::kWorkPath, context.settings.workPath);
  context.store.writeNumber(setting::kAutoOutput, context.settings.autoOutput ? 1 : 0);
  // Kept in step with what was just written: if a file failed and the user then cancels, readAll
  // selects this script again.
  context.settings.currentScript = context.scripts.currentPositionFromLast();
  if (failed.empty()) return true;
  std::string message = "Could not write";
  for (const std::string& file : failed) message += "\n" + file;
  MessageBoxA(dialog, message.c_str(), "Error", MB_OK | MB_ICONERROR);
  return false;
}

// Cancel: the files and settings as they are kept.
void readAll(HWND dialog, OptionsState& state) {
  OptionsDialogContext& context = state.context;
  const std::string scripts = scriptsFile(state.installation);
  if (!loadScripts(scripts, context.scripts)) {
    const std::string message =
        "Could not load scripts.\nPlease verify that the file " + scripts + " exists and try again.\n";
    MessageBoxA(dialog, message.c_str(), "Error", MB_OK | MB_ICONERROR);
  }
  // Must follow the load, because the position is looked up in the list as it now stands, counted
  // from its last script.
  context.scripts.selectPositionFromLast(context.settings.currentScript);
  EditorSettings& settings = context.settings;
  if (!context.store.readText(setting::kWrenPath, settings.wrenPath)) settings.wrenPath = state.opened.wrenPath;
  if (!context.store.readText(setting::kRefPath, settings.refPath)) settings.refPath = state.opened.refPath;
  if (!context.store.readText(setting::kWorkPath, settings.workPath)) settings.workPath = state.opened.workPath;
  int32_t autoOutput = 0;
  // Any stored number but 0 means on; without a stored number the value from the dialog's opening
  // returns.
  settings.autoOutput = context.store.readNumber(setting::kAutoOutput, autoOutput) ? autoOutput != 0
                                                                                    : state.opened.autoOutput;
  for (const LanguageInfo* language : state.languages)
    loadModules(context.modules.of(language->moduleFile), state.installation, language->moduleFile);
}

void addTab(HWND dialog, int index, const char* title) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  // The structure wants a writable pointer because it also serves for reading titles back; on
  // insertion the control copies the text.
  item.pszText = const_cast<char*>(title);
  SendDlgItemMessageA(dialog, IDC_OPTIONS_TABS, TCM_INSERTITEMA, WPARAM(index), LPARAM(&item));
}

INT_PTR CALLBACK optionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = pageState<OptionsState>(dialog);
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<OptionsState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(state));
      addTab(dialog, 0, "Download");
      addTab(dialog, 1, "Paths");
      // Language tabs start at 2 in the order of the list, which openPage relies on when it
      // subtracts 2.
      int index = 2;
      for (const LanguageInfo* language : state->languages) addTab(dialog, index++, language->name);
      // The tab control sends no TCN_SELCHANGE for the tab it starts with, so the first page is
      // opened here.
      openPage(dialog, *state, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!state || header->idFrom != IDC_OPTIONS_TABS || header->code != TCN_SELCHANGE) return FALSE;
      // TCN_SELCHANGE comes after the change, so the current selection is already the new tab.
      openPage(dialog, *state, int(SendDlgItemMessageA(dialog, IDC_OPTIONS_TABS, TCM_GETCURSEL, 0, 0)));
      return TRUE;
    }
    case WM_COMMAND:
      if (!state) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // The open page holds edits that reach the context only when it closes. If writing fails,
        // the page of the selected tab is opened again and the dialog stays up.
        closePage(*state);
        if (!writeAll(dialog, *state)) {
          openPage(dialog, *state, int(SendDlgItemMessageA(dialog, IDC_OPTIONS_TABS, TCM_GETCURSEL, 0, 0)));
          return TRUE;
        }
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // Closing puts the page's edits into the context, so it has to come before readAll
        // overwrites them. The other way round, the cancelled edits would survive.
        closePage(*state);
        readAll(dialog, *state);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // Covers a dialog destroyed without OK or Cancel; after either of those the page is already
      // closed.
      if (state) closePage(*state);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool runOptionsDialog(HWND owner, OptionsDialogContext& context) {
  EditorSettings& settings = context.settings;
  // The current script is the dialog's to change; Cancel comes back to it.
  settings.currentScript = context.scripts.currentPositionFromLast();
  // A copy, since the Paths page changes settings.wrenPath while the dialog is open.
  const std::string installation = settings.wrenPath;
  OptionsState state{context,
                     installation,
                     {settings.wrenPath, settings.refPath, settings.workPath, settings.autoOutput},
                     moduleLanguages(context.languages),
                     {context.instance, context.scripts, context.plugins, settings, scriptsFile(installation)}};
  // The tab control's window class has to be registered before the template that uses it is
  // created, or the dialog would not open.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  // A dialog that could not be created returns -1 or 0, which counts as not OK, just like Cancel.
  return DialogBoxParamA(context.instance, MAKEINTRESOURCEA(IDD_OPTIONS), owner, optionsProc, LPARAM(&state)) ==
         IDOK;
}

}  // namespace zede::wren
