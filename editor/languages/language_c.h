#pragma once
// C and C++ sources (.c, .cpp, .h): C colours with comments across lines,
// the COMPILER header key, #include lines in the project tree, quoted
// includes followed for a build, and the compiler module run.
#include "lang_ident.h"
#include "module_handler.h"

namespace zede::wren {

class LanguageC : public ModuleHandler {
 public:
  explicit LanguageC(const ModuleHandlerTools& tools);
  void scanLine(Document& document, int32_t line, int32_t position) override;
  bool classifyLine(Document& document, const TextCursor& line,
                    LineAttachment*& attachment) override;
  int32_t collectInputFiles(Document& document, OpenDocuments& documents, std::vector<InputFile>& files,
                            std::string& sourceDirectory) override;
};

class LangIdentC : public LangIdent {
 public:
  explicit LangIdentC(const ModuleHandlerTools& tools);
  std::unique_ptr<LanguageHandler> createHandler() const override;

 private:
  ModuleHandlerTools tools_;
};

}  // namespace zede::wren
