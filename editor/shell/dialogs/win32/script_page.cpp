/*
 * Shows the build scripts, the steps of the current one and a nested page for the selected step.
 * ScriptEditing holds the selection and works on the dialog's own script list, and the controls
 * are filled again from it after a change. The nested page writes into its step when it is
 * destroyed, so it has to be closed before steps are moved or removed or a script is deleted.
 */
#include "script_page.h"

#include <string>

#include "dialog_controls.h"
#include "fixed_text.h"
#include "options_dialog_ids.h"
#include "script_editing.h"
#include "scripts_file.h"
#include "step_pages.h"

namespace zede::wren {

namespace {

constexpr size_t kScriptNameMax = 63;

// Created at WM_INITDIALOG and deleted at WM_DESTROY, so it lives exactly as long as an
// initialised page.
struct ScriptPageState {
  ScriptPageContext& context;
  ScriptEditing editing;
  HWND stepPage = nullptr;
};

// The step page writes its edits into the step during DestroyWindow, so the step must still exist
// at the same address when this is called.
void closeStepPage(ScriptPageState& state) {
  if (state.stepPage) DestroyWindow(state.stepPage);
  state.stepPage = nullptr;
}

void openStepPage(HWND page, ScriptPageState& state) {
  closeStepPage(state);
  BuildScript* script = state.editing.current();
  const int selected = state.editing.selectedStep();
  // No script or no selected step leaves the frame empty.
  if (!script || selected == kNoStep) return;
  // The page edits the step itself, not a copy. The result is null for a kind without a page.
  state.stepPage = createStepPage(page, state.context.instance, script->step(selected), state.context.plugins);
  if (state.stepPage) placeOverFrame(state.stepPage, page, IDC_SCRIPT_STEP_FRAME);
}

void listScripts(HWND page, ScriptPageState& state) {
  SendDlgItemMessageA(page, IDC_SCRIPT_LIST, CB_RESETCONTENT, 0, 0);
  int index = 0;
  for (BuildScript* script : state.editing.selectorOrder()) {
    // The script's address travels as the entry's data, so a later selection finds the script
    // without relying on its name or position.
    addComboEntry(page, IDC_SCRIPT_LIST, script->name(), LPARAM(script));
    if (script == state.editing.current())
      SendDlgItemMessageA(page, IDC_SCRIPT_LIST, CB_SETCURSEL, WPARAM(index), 0);
    ++index;
  }
}

// The steps by kind name, the selected one selected and its page open.
void listSteps(HWND page, ScriptPageState& state) {
  // Before the list is emptied, so that the old page's edits are in before the steps are read
  // again.
  closeStepPage(state);
  SendDlgItemMessageA(page, IDC_SCRIPT_STEPS, LB_RESETCONTENT, 0, 0);
  if (BuildScript* script = state.editing.current()) {
    for (const BuildStep& step : script->steps()) {
      const char* name = stepKindName(static_cast<StepKind>(step.kind));
      // A step of unknown kind gets a blank row rather than none, which keeps row numbers equal to
      // step indexes.
      addListEntry(page, IDC_SCRIPT_STEPS, name ? name : "", 0);
    }
  }
  SendDlgItemMessageA(page, IDC_SCRIPT_STEPS, LB_SETCURSEL, WPARAM(state.editing.selectedStep()), 0);
  // Setting the selection from code sends no LBN_SELCHANGE, so the page has to be opened here.
  openStepPage(page, state);
}

INT_PTR CALLBACK renameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The parameter is the address of the caller's string, which is written only on OK.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      limitText(dialog, IDC_RENAME_NAME, kScriptNameMax);
      setDialogItemText(dialog, IDC_RENAME_NAME, *reinterpret_cast<std::string*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        *pageState<std::string>(dialog) = dialogItemText(dialog, IDC_RENAME_NAME);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void rename(HWND page, ScriptPageState& state) {
  BuildScript* script = state.editing.current();
  if (!script) return;
  // The dialog edits this copy, so after Cancel the script still has its old name.
  std::string name = script->name();
  if (DialogBoxParamA(state.context.instance, MAKEINTRESOURCEA(IDD_RENAME_SCRIPT), page, renameProc,
                      LPARAM(&name)) != IDOK)
    return;
  state.editing.rename(name);
  // The selector shows names, so it is filled again. The steps are unchanged and their open page
  // can stay.
  listScripts(page, state);
}

void deleteScript(HWND page, ScriptPageState& state) {
  BuildScript* script = state.editing.current();
  // The last script can't be deleted: with one script left the button does nothing.
  if (!script || state.context.scripts.scripts().size() < 2) return;
  if (MessageBoxA(page, "This script will be permanently deleted. Are you sure you want to continue?",
                  script->name(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The page holds a reference to a step of this script and would write into freed memory if it
  // were closed after the deletion.
  closeStepPage(state);
  state.editing.deleteCurrent();
  // Gone for good: a Cancel of the dialog reloads the file and must not
  // bring it back, nor find the current script at a place that moved.
  state.context.settings.currentScript = state.context.scripts.currentPositionFromLast();
  if (!saveScripts(state.context.scriptsFile, state.context.scripts))
    MessageBoxA(page, ("Could not write " + state.context.scriptsFile).c_str(), "Error", MB_OK | MB_ICONERROR);
  listScripts(page, state);
  listSteps(page, state);
}

// The buttons and selections of the page; false for other commands.
bool command(HWND page, ScriptPageState& state, int id, int code) {
  ScriptEditing& editing = state.editing;
  switch (id) {
    case IDC_SCRIPT_LIST: {
      // Other notifications of the list, such as its dropping down, are left unhandled.
      if (code != CBN_SELCHANGE) return false;
      const int selected = comboSelection(page, IDC_SCRIPT_LIST);
      // A negative index means that nothing is selected, so there is no script to switch to.
      if (selected < 0) return true;
      closeStepPage(state);
      editing.selectScript(reinterpret_cast<BuildScript*>(comboData(page, IDC_SCRIPT_LIST, selected)));
      listSteps(page, state);
      return true;
    }
    case IDC_SCRIPT_STEPS:
      if (code != LBN_SELCHANGE) return false;
      closeStepPage(state);
      // The row number is the step's index, because listSteps adds one row per step in order.
      editing.selectStep(listSelection(page, IDC_SCRIPT_STEPS));
      openStepPage(page, state);
      return true;
    case IDC_SCRIPT_UP:
    case IDC_SCRIPT_DOWN:
    case IDC_SCRIPT_ADD:
    case IDC_SCRIPT_REMOVE: {
      // The open page writes its step first; the steps move under it.
      closeStepPage(state);
      if (id == IDC_SCRIPT_UP) editing.moveUp();
      if (id == IDC_SCRIPT_DOWN) editing.moveDown();
      if (id == IDC_SCRIPT_REMOVE) editing.remove();
      if (id == IDC_SCRIPT_ADD) {
        const int kind = comboSelection(page, IDC_SCRIPT_KIND);
        // The entry's data is the step kind itself, so the order of the entries doesn't matter.
        // With no kind selected nothing is added.
        if (kind >= 0) editing.add(static_cast<StepKind>(comboData(page, IDC_SCRIPT_KIND, kind)));
      }
      listSteps(page, state);
      return true;
    }
    case IDC_SCRIPT_NEW:
      closeStepPage(state);
      editing.newScript();
      listScripts(page, state);
      listSteps(page, state);
      return true;
    case IDC_SCRIPT_RENAME:
      rename(page, state);
      return true;
    case IDC_SCRIPT_DELETE:
      deleteScript(page, state);
      return true;
  }
  return false;
}

INT_PTR CALLBACK scriptPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = pageState<ScriptPageState>(page);
  switch (message) {
    case WM_INITDIALOG: {
      // The context is kept by reference, which is why it must outlive the page.
      state = new ScriptPageState{*reinterpret_cast<ScriptPageContext*>(lParam),
                                  ScriptEditing(reinterpret_cast<ScriptPageContext*>(lParam)->scripts)};
      SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(state));
      for (StepKind kind : {StepKind::Convert, StepKind::Download, StepKind::Extern, StepKind::Launch})
        addComboEntry(page, IDC_SCRIPT_KIND, stepKindName(kind), LPARAM(kind));
      SendDlgItemMessageA(page, IDC_SCRIPT_KIND, CB_SETCURSEL, 0, 0);
      // The check box says the opposite of the setting: autoOutput true shows it unchecked.
      // WM_DESTROY turns it round again.
      CheckDlgButton(page, IDC_SCRIPT_WAIT, state->context.settings.autoOutput ? BST_UNCHECKED : BST_CHECKED);
      listScripts(page, *state);
      listSteps(page, *state);
      return TRUE;
    }
    case WM_COMMAND:
      // Commands can arrive while the page is being created, before its state exists.
      return state && command(page, *state, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
      if (!state) return FALSE;
      // Brings the last step's edits into the script before the dialog goes on to save or reload
      // the list.
      closeStepPage(*state);
      state->context.settings.autoOutput = !isChecked(page, IDC_SCRIPT_WAIT);
      // Cleared before the delete, so a message that still arrives during destruction finds null
      // instead of a dangling pointer.
      SetWindowLongPtrA(page, DWLP_USER, 0);
      delete state;
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND createScriptPage(HWND parent, ScriptPageContext& context) {
  return CreateDialogParamA(context.instance, MAKEINTRESOURCEA(IDD_SCRIPT_PAGE), parent, scriptPageProc,
                            LPARAM(&context));
}

}  // namespace zede::wren
