#include "module_handler.h"

#include "handler_windows.h"

namespace zede::wren {

ModuleHandler::ModuleHandler(const LanguageInfo& info, const ModuleHandlerTraits& traits,
                             const ModuleHandlerTools& tools)
    : LanguageHandler(info), traits_(&traits), tools_(tools), moduleName_(traits.defaultName) {}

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
  return tools_.windows.createModulePage(parent, traits_->settingsPage, *this);
}

void ModuleHandler::showInTree(WindowHandle tree, TreeItemHandle item, bool update) {
  tools_.windows.showModuleItem(tree, item, update, traits_->treeCaption + moduleName_);
}

int32_t ModuleHandler::build(Document&, const std::string& mainSource, std::string& result,
                             const std::string& sourceDirectory) {
  return tools_.modules.runModule(traits_->runKind, info(), moduleName_, mainSource, sourceDirectory, result);
}

}  // namespace zede::wren
