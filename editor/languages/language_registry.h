#pragma once
// The languages the editor knows, in the order assembler, C/C++, text. The
// index into the registry is the language index the Select language dialog,
// OpenDocuments::setLanguage and the build use.
#include <optional>
#include <string>

#include "handler_windows.h"
#include "lang_ident.h"
#include "language_assembler.h"
#include "language_c.h"
#include "language_text.h"
#include "module_runner.h"

namespace zede::wren {

extern const LanguageInfo kAssemblerInfo;
extern const LanguageInfo kCInfo;
extern const LanguageInfo kTextInfo;

// What a program without the build pipeline runs modules with: no table
// holds a module, so a build fails as it does with empty tables.
struct NoModuleRunner : ModuleRunner {
  int32_t runModule(ModuleRunKind kind, const LanguageInfo& language, const std::string& moduleName,
                    const std::string& mainSource, const std::string& sourceDirectory,
                    std::string& result) override;
};

// The languages of one editor. Until it is given tools, their handlers run
// no module and show no window (a program without the build pipeline, or
// the frame before its instance is known).
class LanguageRegistry {
 public:
  LanguageRegistry();
  explicit LanguageRegistry(const ModuleHandlerTools& tools) { useTools(tools); }
  LanguageRegistry(const LanguageRegistry&) = delete;
  LanguageRegistry& operator=(const LanguageRegistry&) = delete;

  // The handlers made from now on run modules and show windows through
  // `tools`; those made before keep what they were given.
  void useTools(const ModuleHandlerTools& tools);

  int count() const { return kCount; }
  const LangIdent& at(int index) const { return *languages_[index]; }
  // The first language whose extensions claim the path, or kNoLanguage (-1).
  int identify(const std::string& path) const;
  // Index of the language with that id, or -1.
  int indexOf(int32_t languageId) const;

 private:
  static constexpr int kCount = 3;

  NoModuleRunner noModules_;
  NoHandlerWindows noWindows_;
  std::optional<LangIdentAssembler> assembler_;
  std::optional<LangIdentC> c_;
  LangIdentText text_;
  const LangIdent* languages_[kCount] = {};
};

}  // namespace zede::wren
