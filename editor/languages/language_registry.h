#pragma once
// The languages the editor knows, registered once at start-up in the order
// assembler, C/C++, text. The index into the registry is the language index
// the Select language dialog, Document::setLanguage and the build use.
#include <string>

#include "language_handler.h"

namespace zede::wren {

constexpr int kMaxLanguages = 16;

extern const LanguageInfo kAssemblerInfo;
extern const LanguageInfo kCInfo;
extern const LanguageInfo kTextInfo;

// Fills the registry; later calls do nothing.
void registerLanguages();
int languageCount();
const LangIdent& languageAt(int index);
// The first registered language whose extensions claim the path, or
// kNoLanguage (-1).
int identifyLanguageIndex(const std::string& path);
// Index of the language with that id, or -1.
int languageIndexOf(int32_t languageId);

}  // namespace zede::wren
