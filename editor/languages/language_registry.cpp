/*
 * Describes the three languages and finds one by path or by id, giving its index in a fixed table.
 * The lookups reach the table through languageCount and languageAt, which both fill it first if it
 * is empty, so none of them depends on an earlier start-up call. The table holds pointers to
 * function-local statics, so references handed out stay valid while the program runs.
 */
#include "language_registry.h"

#include "language_assembler.h"
#include "language_c.h"
#include "language_text.h"
#include "path_text.h"

namespace zede::wren {

const LanguageInfo kAssemblerInfo = {
    kLanguageAssembler, 1, "Assembler", nullptr, nullptr, ";", ".asm;.asi;.def;.lst;.bas",
    "Assembler files (*.asm, *.asi)\n*.asm;*.asi\nReference files (*.ref)\n*.ref\n"
    "Listing files (*.lst)\n*.lst\n",
    142, "Installed assemblers", "LangAsm"};

const LanguageInfo kCInfo = {
    kLanguageC, 1, "C/C++", "/*", "*/", nullptr, ".c;.cpp;.h",
    "C/C++ files (*.c, *.cpp, *.h)\n*.c;*.cpp;*.h\n",
    1549, "Installed compilers", "LangC"};

const LanguageInfo kTextInfo = {
    kLanguageText, 0, "Text", nullptr, nullptr, nullptr, ".txt;.doc",
    "Text files (*.txt, *.doc)\n*.txt;*.doc\n",
    0, nullptr, nullptr};

namespace {

struct Registry {
  const LangIdent* languages[kMaxLanguages] = {};
  int count = 0;
};

// A local static is built on first use, so the table is ready even when another file's static
// initialiser asks for a language.
Registry& registry() {
  static Registry languages;
  return languages;
}

}  // namespace

bool LangIdent::matches(const std::string& path) const {
  size_t dot = path.rfind('.');
  // A path without a dot is compared whole, and since the listed extensions start with a dot, a
  // file named "asm" does not match ".asm".
  std::string extension = dot == std::string::npos ? path : path.substr(dot);
  std::string list = info_->extensions;
  size_t begin = 0;
  // For ".txt;.doc" (9 characters) begin takes the values 0 and 5; the last entry ends at 9, so
  // begin becomes 10 and the loop stops.
  while (begin <= list.size()) {
    size_t end = list.find(';', begin);
    if (end == std::string::npos) end = list.size();
    if (equalsNoCase(list.substr(begin, end - begin), extension)) return true;
    begin = end + 1;
  }
  return false;
}

void registerLanguages() {
  Registry& languages = registry();
  // Without this test a second call would append the same three languages again.
  if (languages.count > 0) return;
  static const LangIdentAssembler assembler;
  static const LangIdentC c;
  static const LangIdentText text;
  for (const LangIdent* language : {static_cast<const LangIdent*>(&assembler),
                                    static_cast<const LangIdent*>(&c),
                                    static_cast<const LangIdent*>(&text)})
    languages.languages[languages.count++] = language;
}

int languageCount() {
  registerLanguages();
  return registry().count;
}

// The index is not checked: it must lie between 0 and languageCount() - 1, so a -1 from the two
// searches below has to be caught before it gets here.
const LangIdent& languageAt(int index) {
  registerLanguages();
  return *registry().languages[index];
}

int identifyLanguageIndex(const std::string& path) {
  for (int index = 0; index < languageCount(); ++index)
    if (languageAt(index).matches(path)) return index;
  return -1;
}

int languageIndexOf(int32_t languageId) {
  for (int index = 0; index < languageCount(); ++index)
    if (languageAt(index).info().id == languageId) return index;
  return -1;
}

}  // namespace zede::wren
