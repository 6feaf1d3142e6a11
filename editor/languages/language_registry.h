#pragma once
// The languages the editor knows, in the order assembler, C/C++, text. The
// index into the registry is the language index the Select language dialog,
// OpenDocuments::setLanguage and the build use. A program that builds or shows
// handler windows registers its EditorLanguages; the others get languages
// whose handlers have no windows and a module table with nothing in it.
#include <string>

#include "language_assembler.h"
#include "language_c.h"
#include "lang_ident.h"
#include "language_text.h"

namespace zede::wren {

constexpr int kMaxLanguages = 16;

extern const LanguageInfo kAssemblerInfo;
extern const LanguageInfo kCInfo;
extern const LanguageInfo kTextInfo;

// The languages of one editor: while it lives the registry lists them, and
// the handlers they create run modules and show windows through the tools
// the editor gave them.
class EditorLanguages {
 public:
  explicit EditorLanguages(const ModuleHandlerTools& tools);
  EditorLanguages(const EditorLanguages&) = delete;
  EditorLanguages& operator=(const EditorLanguages&) = delete;
  // Leaves the registry empty; it is filled with the languages without
  // tools again when next asked.
  ~EditorLanguages();

 private:
  LangIdentAssembler assembler_;
  LangIdentC c_;
  LangIdentText text_;
};

// Fills an empty registry with the languages without tools; later calls do
// nothing.
void registerLanguages();
int languageCount();
const LangIdent& languageAt(int index);
// The first registered language whose extensions claim the path, or
// kNoLanguage (-1).
int identifyLanguageIndex(const std::string& path);
// Index of the language with that id, or -1.
int languageIndexOf(int32_t languageId);

}  // namespace zede::wren
