/*
 * Makes a handler's module page and passes tree items on to be inserted or updated. Closing a page
 * tells it the result first, then destroys it.
 */
#include "handler_windows_win32.h"

namespace zede::wren {

WindowHandle Win32HandlerWindows::createModulePage(WindowHandle parent, int dialogId,
                                                   LanguageHandler& handler) {
  // May live on the stack because the dialog gets WM_INITDIALOG before CreateDialogParamA returns;
  // the page must not keep the pointer after that. Without a module file the names stay empty.
  ModulePageStart start{handler, {}};
  if (const char* key = handler.info().moduleFile) start.names = modules_.namesOf(key);
  return CreateDialogParamA(instance_, MAKEINTRESOURCEA(dialogId), static_cast<HWND>(parent),
                            modulePageProcedure, reinterpret_cast<LPARAM>(&start));
}

void Win32HandlerWindows::showModuleItem(WindowHandle tree, TreeItemHandle item, bool update,
                                         const std::string& text) {
  if (update)
    updateModuleItems(static_cast<HWND>(tree), static_cast<HTREEITEM>(item), text);
  else
    insertModuleItem(static_cast<HWND>(tree), static_cast<HTREEITEM>(item), text);
}

void closeSettingsPage(HWND page, int result) {
  if (!page) return;
  // SendMessageA returns only once the page has handled the message, so its controls still exist
  // while it reads them.
  SendMessageA(page, WRN_PAGE_CLOSING, static_cast<WPARAM>(result), 0);
  DestroyWindow(page);
}

}  // namespace zede::wren
