#pragma once
// Shared by the document and language tests: a scratch folder, whole files,
// the messages the user would see, and the line table checked against the
// text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document.h"
#include "language_registry.h"
#include "platform_hooks.h"

namespace zede::wren::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
std::vector<std::string> filesIn(const std::string& directory);

// Collects the messages the document would show the user; it must
// outlive the document's last use.
class MessageCapture : public MessageSink {
 public:
  explicit MessageCapture(Document& document);
  void show(const std::string& caption, const std::string& text) override;
  std::vector<std::string> texts;

 private:
  DocumentHooks hooks_;
};

// The languages without tools that the tests' lone documents get their
// handlers from: one for the test program, since a handler refers to what
// its registry holds.
const LanguageRegistry& testLanguages();

// Names the document and gives it the handler its extension asks for, as
// the editor's opening does.
void nameWithLanguage(Document& document, const std::string& name,
                      const LanguageRegistry& languages = testLanguages());

// The text without its end mark.
std::string bodyOf(const Document& document);
// A document of that name (so of that language) holding `text`, unmodified,
// with no undo history.
void fill(Document& document, const std::string& name, const std::string& text,
          const LanguageRegistry& languages = testLanguages());
// The line table agrees with the text split at its LFs.
::testing::AssertionResult linesAgree(const Document& document);

}  // namespace zede::wren::test
