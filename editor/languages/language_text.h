#pragma once
// Plain text (.txt, .doc): one colour for a whole line, nothing else.
#include "lang_ident.h"

namespace zede::wren {

class LanguageText : public LanguageHandler {
 public:
  LanguageText();
  void scanLine(Document& document, int32_t line, int32_t position) override;
  bool acceptHeaderKey(const std::string& key, const std::string& value) override;
  void writeHeaderKeys(std::string& header) override;
  bool classifyLine(Document& document, const TextCursor& line,
                    LineAttachment*& attachment) override;
  WindowHandle createSettingsPage(WindowHandle parent, WindowHandle unused) override;
  void showInTree(WindowHandle tree, TreeItemHandle item, bool update) override;
  int32_t collectInputFiles(Document& document, OpenDocuments& documents, std::vector<InputFile>& files,
                            std::string& sourceDirectory) override;
  int32_t build(Document& document, const std::string& mainSource, std::string& result,
                const std::string& sourceDirectory) override;
};

class LangIdentText : public LangIdent {
 public:
  // Takes no argument because identifier and handler are both tied to kTextInfo, which keeps the
  // extensions matched and the handler created in step.
  LangIdentText();
  std::unique_ptr<LanguageHandler> createHandler() const override;
};

}  // namespace zede::wren
