#pragma once
// What the two buildable languages share: the name of the selected module,
// kept in the source's header block under the language's own key, shown in
// the project tree and chosen on the language's settings page, and the run
// of that module as the build slot.
#include "handler_windows.h"
#include "language_handler.h"
#include "module_runner.h"

namespace zede::wren {

struct ModuleHandlerTraits {
  const char* headerKey;     // "PROC", "COMPILER"
  const char* defaultName;   // "ZEDE", "GCC"
  const char* treeCaption;   // "Syntax: ", "Compiler: "
  int settingsPage;          // dialog resource of the page
  ModuleRunKind runKind;
};

// What a buildable language's handlers are made with: what runs their
// modules and what shows their windows, both the editor's.
struct ModuleHandlerTools {
  ModuleRunner& modules;
  HandlerWindows& windows;
};

class ModuleHandler : public LanguageHandler {
 public:
  ModuleHandler(const LanguageInfo& info, const ModuleHandlerTraits& traits, const ModuleHandlerTools& tools);
  bool acceptHeaderKey(const std::string& key, const std::string& value) override;
  void writeHeaderKeys(std::string& header) override;
  WindowHandle createSettingsPage(WindowHandle parent, WindowHandle unused) override;
  void showInTree(WindowHandle tree, TreeItemHandle item, bool update) override;
  int32_t build(Document& document, const std::string& mainSource, std::string& result,
                const std::string& sourceDirectory) override;
  std::string moduleName() const override { return moduleName_; }
  // Cut to kModuleNameMax characters.
  void setModuleName(const std::string& name) override;
  const ModuleHandlerTraits& traits() const { return *traits_; }

 private:
  const ModuleHandlerTraits* traits_;
  ModuleHandlerTools tools_;
  std::string moduleName_;
};

}  // namespace zede::wren
