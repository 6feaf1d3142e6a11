#pragma once
// Assembler sources (.asm, .asi, .def, .lst, .bas): assembler line colours,
// the PROC header key, .ins/.ref/.proc/.title lines in the project tree,
// .ins inclusions followed for a build, and the assembler module run.
#include "lang_ident.h"
#include "module_handler.h"

namespace zede::wren {

class LanguageAssembler : public ModuleHandler {
 public:
  explicit LanguageAssembler(const ModuleHandlerTools& tools);
  void scanLine(Document& document, int32_t line, int32_t position) override;
  bool classifyLine(Document& document, const TextCursor& line,
                    LineAttachment*& attachment) override;
  int32_t collectInputFiles(Document& document, OpenDocuments& documents, std::vector<InputFile>& files,
                            std::string& sourceDirectory) override;
};

class LangIdentAssembler : public LangIdent {
 public:
  explicit LangIdentAssembler(const ModuleHandlerTools& tools);
  std::unique_ptr<LanguageHandler> createHandler() const override;

 private:
  ModuleHandlerTools tools_;
};

}  // namespace zede::wren
