#pragma once
// What the two buildable languages share: the name of the selected module,
// kept in the source's header block under the language's own key, shown in
// the project tree and chosen on the language's settings page.
#include "language_handler.h"

namespace zede::wren {

struct ModuleHandlerTraits {
  const char* headerKey;     // "PROC", "COMPILER"
  const char* defaultName;   // "ZEDE", "GCC"
  const char* treeCaption;   // "Syntax: ", "Compiler: "
  int settingsPage;          // dialog resource of the page
};

class ModuleHandler : public LanguageHandler {
 public:
  ModuleHandler(const LanguageInfo& info, const ModuleHandlerTraits& traits);
  bool acceptHeaderKey(const std::string& key, const std::string& value) override;
  void writeHeaderKeys(std::string& header) override;
  WindowHandle createSettingsPage(WindowHandle parent, WindowHandle unused) override;
  void showInTree(WindowHandle tree, TreeItemHandle item, bool update) override;
  std::string moduleName() const override { return moduleName_; }
  // Cut to kModuleNameMax characters.
  void setModuleName(const std::string& name) override;
  const ModuleHandlerTraits& traits() const { return *traits_; }

 private:
  const ModuleHandlerTraits* traits_;
  std::string moduleName_;
};

}  // namespace zede::wren
