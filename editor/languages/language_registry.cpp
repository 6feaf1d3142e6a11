#include "language_registry.h"

#include <initializer_list>

#include "handler_windows.h"
#include "module_runner.h"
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

Registry& registry() {
  static Registry languages;
  return languages;
}

void list(std::initializer_list<const LangIdent*> languages) {
  Registry& entries = registry();
  entries.count = 0;
  for (const LangIdent* language : languages) entries.languages[entries.count++] = language;
}

// What a program without the build pipeline runs modules with: no table
// holds a module, so a build fails as it does with empty tables.
struct NoModules : ModuleRunner {
  int32_t runModule(ModuleRunKind kind, const LanguageInfo&, const std::string&, const std::string&,
                    const std::string&, std::string& result) override {
    const bool assembler = kind == ModuleRunKind::Assembler;
    result = assembler ? "Could not execute assembler" : "Invalid compiler name";
    return assembler ? -2 : -1;
  }
};

void listLanguagesWithoutTools() {
  static NoModules modules;
  static NoHandlerWindows windows;
  static const LangIdentAssembler assembler({modules, windows});
  static const LangIdentC c({modules, windows});
  static const LangIdentText text;
  list({&assembler, &c, &text});
}

}  // namespace

EditorLanguages::EditorLanguages(const ModuleHandlerTools& tools) : assembler_(tools), c_(tools) {
  list({&assembler_, &c_, &text_});
}

EditorLanguages::~EditorLanguages() { list({}); }

bool LangIdent::matches(const std::string& path) const {
  size_t dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? path : path.substr(dot);
  std::string list = info_->extensions;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t end = list.find(';', begin);
    if (end == std::string::npos) end = list.size();
    if (equalsNoCase(list.substr(begin, end - begin), extension)) return true;
    begin = end + 1;
  }
  return false;
}

void registerLanguages() {
  if (registry().count == 0) listLanguagesWithoutTools();
}

int languageCount() {
  registerLanguages();
  return registry().count;
}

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
