// The settings page of the buildable languages: the modules of the
// language's table in a combo box, the handler's module preselected.
#include <string>
#include <vector>

#include "editor_dialog_ids.h"
#include "handler_windows_win32.h"

namespace zede::wren {
namespace {

LanguageHandler* handlerOf(HWND page) {
  return reinterpret_cast<LanguageHandler*>(GetWindowLongPtrA(page, DWLP_USER));
}

void fillModules(HWND page, const ModulePageStart& start) {
  HWND combo = GetDlgItem(page, IDC_MODULE_COMBO);
  for (const std::string& name : start.names)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageA(combo, CB_SETCURSEL, initialModuleSelection(start.names, start.handler.moduleName()), 0);
}

void keepChoice(HWND page, LanguageHandler& handler) {
  char name[kModuleNameMax + 1] = "";
  GetDlgItemTextA(page, IDC_MODULE_COMBO, name, sizeof name);
  // An empty table offers nothing to choose: the name the source's header
  // gave stays.
  if (name[0] != '\0') handler.setModuleName(name);
}

}  // namespace

INT_PTR CALLBACK modulePageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const ModulePageStart& start = *reinterpret_cast<const ModulePageStart*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&start.handler));
      fillModules(page, start);
      return FALSE;  // the owner keeps the focus where it put it
    }
    case WRN_PAGE_CLOSING:
      if (wParam == IDOK)
        if (LanguageHandler* handler = handlerOf(page)) keepChoice(page, *handler);
      return TRUE;
  }
  return FALSE;
}

}  // namespace zede::wren
