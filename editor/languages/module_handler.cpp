/*
 * Keeps one module name per handler, starting from the traits' default, and passes it between the
 * header block, the settings page and the tree. Window work goes through handlerWindows(), which
 * may be null; then no page is made and no item shown.
 */
#include "module_handler.h"

#include "handler_windows.h"

namespace zede::wren {

ModuleHandler::ModuleHandler(const LanguageInfo& info, const ModuleHandlerTraits& traits)
    : LanguageHandler(info), traits_(&traits), moduleName_(traits.defaultName) {}

void ModuleHandler::setModuleName(const std::string& name) {
  moduleName_ = name.substr(0, kModuleNameMax);
}

bool ModuleHandler::acceptHeaderKey(const std::string& key, const std::string& value) {
  // The comparison is exact, so a key in another case is refused and the current module stays.
  if (key != traits_->headerKey) return false;
  setModuleName(value);
  return true;
}

void ModuleHandler::writeHeaderKeys(std::string& header) {
  header += std::string(";   ") + traits_->headerKey + " " + moduleName_ + "\r\n";
}

WindowHandle ModuleHandler::createSettingsPage(WindowHandle parent, WindowHandle) {
  HandlerWindows* windows = handlerWindows();
  return windows ? windows->createModulePage(parent, traits_->settingsPage, *this) : nullptr;
}

void ModuleHandler::showInTree(WindowHandle tree, TreeItemHandle item, bool update) {
  if (HandlerWindows* windows = handlerWindows())
    windows->showModuleItem(tree, item, update, traits_->treeCaption + moduleName_);
}

}  // namespace zede::wren
