#include "language_registry.h"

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

int32_t NoModuleRunner::runModule(ModuleRunKind kind, const LanguageInfo&, const std::string&,
                                  const std::string&, const std::string&, std::string& result) {
  const bool assembler = kind == ModuleRunKind::Assembler;
  result = assembler ? "Could not execute assembler" : "Invalid compiler name";
  return assembler ? -2 : -1;
}

LanguageRegistry::LanguageRegistry() { useTools({noModules_, noWindows_}); }

void LanguageRegistry::useTools(const ModuleHandlerTools& tools) {
  assembler_.emplace(tools);
  c_.emplace(tools);
  languages_[0] = &*assembler_;
  languages_[1] = &*c_;
  languages_[2] = &text_;
}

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

int LanguageRegistry::identify(const std::string& path) const {
  for (int index = 0; index < count(); ++index)
    if (at(index).matches(path)) return index;
  return -1;
}

int LanguageRegistry::indexOf(int32_t languageId) const {
  for (int index = 0; index < count(); ++index)
    if (at(index).info().id == languageId) return index;
  return -1;
}

}  // namespace zede::wren
