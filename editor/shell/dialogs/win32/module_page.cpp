/*
 * Edits a module table through a list and one set of fields. The state's shown index names the
 * record the fields belong to: store writes the fields into that record, and show loads another
 * one and moves the index. Edits therefore have to be stored before a different record is shown.
 * The window holds the state from WM_INITDIALOG until WM_DESTROY, which stores the fields a last
 * time and frees it.
 */
#include "module_page.h"

#include <string>
#include <vector>

#include "dialog_controls.h"
#include "module_page_fields.h"
#include "options_dialog_ids.h"

namespace zede::wren {

namespace {

// shown is a row of table, or -1 when the fields belong to no module.
struct ModulePageState {
  ModuleTable& table;
  std::vector<OutputFormatChoice> formats;
  int shown = -1;
};

std::vector<OutputFormatChoice> loadedFormats(const PluginHost& plugins) {
  std::vector<LoadedConverter> loaded;
  for (const ConverterEntry& c : plugins.converters()) loaded.push_back({c.name, c.caps.format, c.caps.flags});
  return outputFormatChoices(loaded);
}

// Controls that showFields switches off when no module is shown. The list and the Add button are
// left out, so an empty table can still be given a module.
const int kFieldIds[] = {IDC_MODULE_NAME,     IDC_MODULE_OBJECT, IDC_MODULE_OTHERS,     IDC_MODULE_COMMAND,
                         IDC_MODULE_ERRORS,   IDC_MODULE_FORMAT, IDC_MODULE_ENVIRONMENT, IDC_MODULE_SIMPLE,
                         IDC_MODULE_SCRIPTED, IDC_MODULE_REMOVE};

// Simple shows the command line; a scripted module's block is its script.
void showKind(HWND page, bool simple) {
  ShowWindow(GetDlgItem(page, IDC_MODULE_COMMAND), simple ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(page, IDC_MODULE_COMMAND_LABEL), simple ? SW_SHOW : SW_HIDE);
  setDialogItemText(page, IDC_MODULE_ENVIRONMENT_LABEL, simple ? "Environment" : "Script");
}

void showFields(HWND page, const ModuleFields& fields, bool enabled) {
  setDialogItemText(page, IDC_MODULE_NAME, fields.name);
  setDialogItemText(page, IDC_MODULE_OBJECT, fields.objectName);
  setDialogItemText(page, IDC_MODULE_OTHERS, fields.otherNames);
  setDialogItemText(page, IDC_MODULE_ERRORS, fields.errorPatterns);
  setDialogItemText(page, IDC_MODULE_COMMAND, fields.commandLine);
  setDialogItemText(page, IDC_MODULE_ENVIRONMENT, fields.environment);
  SendDlgItemMessageA(page, IDC_MODULE_FORMAT, CB_SETCURSEL, WPARAM(fields.outputFormat), 0);
  SendDlgItemMessageA(page, IDC_MODULE_ERROR_FORMAT, CB_SETCURSEL, WPARAM(fields.errorFormat), 0);
  CheckRadioButton(page, IDC_MODULE_SIMPLE, IDC_MODULE_SCRIPTED, fields.simple ? IDC_MODULE_SIMPLE : IDC_MODULE_SCRIPTED);
  showKind(page, fields.simple);
  for (int id : kFieldIds) EnableWindow(GetDlgItem(page, id), enabled);
}

// An index outside the table counts as none: with three modules, 3 becomes -1, which clears the
// list selection and leaves the fields blank. LB_SETCURSEL sends no LBN_SELCHANGE, so this does
// not come back through command.
void show(HWND page, ModulePageState& state, int index) {
  state.shown = index >= 0 && index < int(state.table.size()) ? index : -1;
  SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_SETCURSEL, WPARAM(state.shown), 0);
  if (state.shown < 0) {
    showFields(page, ModuleFields{}, false);
    return;
  }
  showFields(page, showModule(state.table[size_t(state.shown)], state.formats), true);
}

void store(HWND page, ModulePageState& state) {
  // With no module shown the fields belong to no record, and nothing is written.
  if (state.shown < 0 || state.shown >= int(state.table.size())) return;
  ModuleFields fields;
  fields.name = dialogItemText(page, IDC_MODULE_NAME);
  fields.objectName = dialogItemText(page, IDC_MODULE_OBJECT);
  fields.otherNames = dialogItemText(page, IDC_MODULE_OTHERS);
  fields.errorPatterns = dialogItemText(page, IDC_MODULE_ERRORS);
  fields.commandLine = dialogItemText(page, IDC_MODULE_COMMAND);
  fields.environment = dialogItemText(page, IDC_MODULE_ENVIRONMENT);
  fields.outputFormat = comboSelection(page, IDC_MODULE_FORMAT);
  const int errorFormat = comboSelection(page, IDC_MODULE_ERROR_FORMAT);
  // With no error format selected, the record keeps the one it has instead of taking -1.
  fields.errorFormat = errorFormat < 0 ? state.table[size_t(state.shown)].errorFormat : errorFormat;
  fields.simple = isChecked(page, IDC_MODULE_SIMPLE);
  storeModule(fields, state.formats, state.table[size_t(state.shown)]);
  // The list follows a changed name.
  const std::string name = state.table[size_t(state.shown)].name;
  // A list box cannot change a row's text, so the row is replaced. LB_INSERTSTRING does not sort,
  // which keeps list rows and table indexes in step.
  SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_DELETESTRING, WPARAM(state.shown), 0);
  SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_INSERTSTRING, WPARAM(state.shown), LPARAM(name.c_str()));
}

void listModules(HWND page, const ModulePageState& state) {
  SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_RESETCONTENT, 0, 0);
  for (const ModuleEntry& module : state.table) addListEntry(page, IDC_MODULE_LIST, module.name, 0);
}

bool command(HWND page, ModulePageState& state, int id, int code) {
  switch (id) {
    case IDC_MODULE_LIST:
      if (code != LBN_SELCHANGE) return false;
      {
        // Read before store, which deletes and reinserts a row and can so disturb the selection.
        const int selected = listSelection(page, IDC_MODULE_LIST);
        store(page, state);
        show(page, state, selected);
      }
      return true;
    case IDC_MODULE_SIMPLE:
    case IDC_MODULE_SCRIPTED:
      if (code != BN_CLICKED) return false;
      // Changes only what is visible; the record takes the new kind at the next store.
      showKind(page, id == IDC_MODULE_SIMPLE);
      return true;
    case IDC_MODULE_ADD: {
      // The fields must reach their record before show overwrites them with the added module.
      store(page, state);
      const int added = addModule(state.table);
      if (added < 0) return true;
      listModules(page, state);
      show(page, state, added);
      return true;
    }
    case IDC_MODULE_REMOVE: {
      // No store here, as the fields describe the module being removed. shown is then reset,
      // because the old index may now name a different module.
      const int next = removeModule(state.table, state.shown);
      state.shown = -1;
      listModules(page, state);
      show(page, state, next);
      return true;
    }
  }
  return false;
}

INT_PTR CALLBACK modulePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG and after WM_DESTROY, hence the checks
  // below.
  auto* state = pageState<ModulePageState>(page);
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<ModulePageState*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(state));
      for (const OutputFormatChoice& format : state->formats)
        addComboEntry(page, IDC_MODULE_FORMAT, format.name, LPARAM(format.format));
      for (const char* name : kErrorFormatNames) addComboEntry(page, IDC_MODULE_ERROR_FORMAT, name, 0);
      // Each limit is one less than the record's capacity, leaving room for the terminator.
      limitText(page, IDC_MODULE_NAME, sizeof ModuleEntry::name - 1);
      limitText(page, IDC_MODULE_OBJECT, sizeof ModuleEntry::objectName - 1);
      limitText(page, IDC_MODULE_OTHERS, sizeof ModuleEntry::otherNames - 1);
      limitText(page, IDC_MODULE_COMMAND, sizeof ModuleEntry::commandLine - 1);
      limitText(page, IDC_MODULE_ERRORS, sizeof ModuleEntry::errorPatterns - 1);
      limitText(page, IDC_MODULE_ENVIRONMENT, EnvironmentBlock::kCapacity - 1);
      listModules(page, *state);
      show(page, *state, 0);
      return TRUE;
    case WM_COMMAND:
      return state && command(page, *state, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
      if (!state) return FALSE;
      store(page, *state);
      // Cleared so that later messages find no state rather than a freed one.
      SetWindowLongPtrA(page, DWLP_USER, 0);
      delete state;
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND createModulePage(HWND parent, HINSTANCE instance, int page, ModuleTable& table, const PluginHost& plugins) {
  // The format choices are gathered before the window is created, because WM_INITDIALOG already
  // fills the drop-down list from them.
  auto* state = new ModulePageState{table, loadedFormats(plugins)};
  HWND made = CreateDialogParamA(instance, MAKEINTRESOURCEA(page), parent, modulePageProc, LPARAM(state));
  if (!made) delete state;
  return made;
}

}  // namespace zede::wren
