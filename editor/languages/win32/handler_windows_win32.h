#pragma once
// The language handlers' windows under Win32: their settings page, a child
// dialog listing the modules of the language, and their item under a
// document in the project tree.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "handler_windows.h"
#include "module_names.h"

namespace zede::wren {

// Sent by the owner of a handler's settings page just before it destroys
// the page; wParam is IDOK or IDCANCEL. Only after IDOK does the page keep
// the user's choice.
constexpr UINT WRN_PAGE_CLOSING = WM_APP + 40;

// Tells the page how its owner closed, then destroys it (nothing for null).
void closeSettingsPage(HWND page, int result);

// The item data of a handler's tree items.
constexpr LPARAM kModuleItemData = -16;
constexpr int kModuleItemImage = 3;

void insertModuleItem(HWND tree, HTREEITEM parent, const std::string& text);
void updateModuleItems(HWND tree, HTREEITEM parent, const std::string& text);

// What a module page is made with: the handler whose module it chooses and
// the names of its language's modules.
struct ModulePageStart {
  LanguageHandler& handler;
  std::vector<std::string> names;
};

// The page procedure of both module pages; its creation parameter is a
// ModulePageStart.
INT_PTR CALLBACK modulePageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Pages made from the templates in `instance`, listing the modules
// `modules` names.
class Win32HandlerWindows : public HandlerWindows {
 public:
  Win32HandlerWindows(HINSTANCE instance, const ModuleNames& modules) : instance_(instance), modules_(modules) {}
  WindowHandle createModulePage(WindowHandle parent, int dialogId,
                                LanguageHandler& handler) override;
  void showModuleItem(WindowHandle tree, TreeItemHandle item, bool update,
                      const std::string& text) override;

 private:
  HINSTANCE instance_;
  const ModuleNames& modules_;
};

}  // namespace zede::wren
