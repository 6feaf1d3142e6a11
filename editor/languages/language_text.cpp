#include "language_text.h"

#include "document.h"
#include "language_registry.h"

namespace zede::wren {

LanguageText::LanguageText() : LanguageHandler(kTextInfo) {}

void LanguageText::scanLine(Document& document, int32_t line, int32_t) {
  // The run is one byte shorter than the stored line length: a length of 6 gives a run of 5, and a
  // length of 1 gives an empty run, which still counts as one.
  document.runs[0] =
      ColourRun{kClassMnemonics, 0, static_cast<int32_t>(document.line(line).length) - 1};
  document.runCount = 1;
}

bool LanguageText::acceptHeaderKey(const std::string&, const std::string&) { return false; }

void LanguageText::writeHeaderKeys(std::string&) {}

bool LanguageText::classifyLine(Document&, const TextCursor&, LineAttachment*&) { return false; }

WindowHandle LanguageText::createSettingsPage(WindowHandle, WindowHandle) { return nullptr; }

void LanguageText::showInTree(WindowHandle, TreeItemHandle, bool) {}

int32_t LanguageText::collectInputFiles(Document&, OpenDocuments&, std::vector<InputFile>& files, std::string&) {
  files.clear();
  return -1;
}

int32_t LanguageText::build(Document&, const std::string&, std::string& result,
                            const std::string&) {
  result = "Invalid format handler";
  return -1;
}

LangIdentText::LangIdentText() : LangIdent(kTextInfo) {}

std::unique_ptr<LanguageHandler> LangIdentText::createHandler() const {
  return std::make_unique<LanguageText>();
}

}  // namespace zede::wren
