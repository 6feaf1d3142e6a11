/*
 * Sets up what the document and language tests work on and checks the result. A test typically
 * calls fill, which names the document, gives it a handler and inserts the text, then edits it and
 * compares bodyOf or linesAgree with what it expects. Both rely on the end mark being the last
 * byte of the text. Tests that need real files put them in a ScratchDir, which lives as long as
 * the object.
 */
#include "test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "language_registry.h"

namespace zede::wren::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  // ctest runs cases in parallel processes, so the folder is named after the
  // case, which no other process runs at the same time.
  static int counter = 0;
  // Null when no test is running, for example in a static initializer.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
  // Parameterized tests have slashes in their names, which would make nested folders:
  // "All/Load.Reads/0" becomes "All-Load.Reads-0".
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  fs::path base = fs::temp_directory_path() / ("wren-doc-test-" + name + "-" + std::to_string(counter++));
  // A run that was killed leaves its folder behind, and its files would show up in filesIn.
  fs::remove_all(base);
  fs::create_directories(base);
  path_ = base.string();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Some platforms refuse to remove a process's current folder, so step out of it first. The
  // error_code overloads keep the destructor from throwing.
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(path_, ignored);
}

std::string ScratchDir::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool fileExists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> filesIn(const std::string& directory) {
  std::vector<std::string> names;
  // The iteration order is unspecified, so sort before comparing with a list. Subfolders are named
  // but not entered.
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  return names;
}

MessageCapture::MessageCapture(Document& document) {
  hooks_.messages = this;
  document.setHooks(hooks_);
}

void MessageCapture::show(const std::string& caption, const std::string& text) {
  texts.push_back(caption + ": " + text);
}

const LanguageRegistry& testLanguages() {
  static const LanguageRegistry languages;
  return languages;
}

void nameWithLanguage(Document& document, const std::string& name, const LanguageRegistry& languages) {
  document.setName(name);
  int language = languages.identify(name);
  // A name no language claims leaves the document with the handler it had.
  if (language != kNoLanguage) document.setHandler(languages.at(language).createHandler());
}

std::string bodyOf(const Document& document) {
  return document.textRange(0, document.length() - 1);
}

void fill(Document& document, const std::string& name, const std::string& text,
          const LanguageRegistry& languages) {
  nameWithLanguage(document, name, languages);
  TextCursor cursor = document.cursorAt(0);
  // Inserted in front of whatever the document holds; nothing is cleared, so pass a fresh
  // document.
  document.insertText(cursor, text.data(), text.size(), true);
  document.modified = false;
}

::testing::AssertionResult linesAgree(const Document& document) {
  // Lengths include the LF or end mark: "ab\n\ncd" plus the end mark gives 3, 1, 3.
  std::vector<uint32_t> expected;
  uint32_t length = 0;
  for (int32_t i = 0; i < document.length(); ++i) {
    ++length;
    if (document.byteAt(i) == '\n') {
      expected.push_back(length);
      length = 0;
    }
  }
  expected.push_back(length);
  if (document.byteAt(document.length() - 1) != kEndMark)
    return ::testing::AssertionFailure() << "the text does not end with the end mark";
  // Compared before the loop, which would otherwise ask the table for lines it lacks.
  if (static_cast<size_t>(document.lineCount()) != expected.size())
    return ::testing::AssertionFailure()
           << document.lineCount() << " lines in the table, " << expected.size() << " in the text";
  int32_t start = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (document.line(static_cast<int32_t>(i)).length != expected[i])
      return ::testing::AssertionFailure() << "line " << i << ": table "
                                           << document.line(static_cast<int32_t>(i)).length
                                           << ", text " << expected[i];
    // Every reader takes a line's bytes from one pointer.
    int32_t run = 0;
    document.textAt(start, &run);
    // The run may go on past the line into the following ones, so only a shorter one is wrong.
    if (static_cast<uint32_t>(run) < expected[i])
      return ::testing::AssertionFailure() << "line " << i << " lies in two pieces";
    start += static_cast<int32_t>(expected[i]);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zede::wren::test
