#include "source_copy.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "language_handler.h"
#include "language_registry.h"

namespace zede::wren {

namespace {

constexpr char kHeaderKeyword[] = "WRENHEADER";
constexpr size_t kReadPiece = 1024;
// Keys of the header block that the editor keeps itself.
constexpr const char* kEditorKeys[] = {"COMMENT", "VERSION", "SCRIPT"};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

const LangIdent* languageOf(const LanguageRegistry& languages, const std::string& path) {
  int index = languages.identify(path);
  return index < 0 ? nullptr : &languages.at(index);
}

// One whole line without its line end, however long; false at the end of
// the file. Lines go to the work directory as they are, so that every line
// number the compiler reports is the line's number in the source.
bool readLine(std::FILE* file, std::string& line) {
  char buffer[kReadPiece];
  line.clear();
  bool any = false;
  while (std::fgets(buffer, sizeof buffer, file)) {
    any = true;
    line.append(buffer);
    if (!line.empty() && line.back() == '\n') break;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return any;
}

bool isEditorKey(const std::string& key) {
  for (const char* own : kEditorKeys)
    if (key == own) return true;
  return false;
}

// Reads the header block's lines after its first; returns when a line ends
// the block (that line is dropped).
void skipHeaderBlock(std::FILE* file, LanguageHandler* handler) {
  std::string line;
  while (readLine(file, line)) {
    if (line.size() < 4) return;
    std::string rest = line.substr(4);
    size_t blank = rest.find_first_of(" \t");
    std::string key = rest.substr(0, blank);
    std::string value = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    if (isEditorKey(key)) continue;
    if (!handler || !handler->acceptHeaderKey(key, value)) return;
  }
}

}  // namespace

bool staysInWorkDirectory(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  return true;
}

bool isAbsoluteIncludeName(std::string_view name) {
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return true;
  return name.size() > 1 && name[1] == ':';
}

std::string folioLineAsComment(const LanguageRegistry& languages, const std::string& path,
                               std::string_view line) {
  const LangIdent* ident = languageOf(languages, path);
  const LanguageInfo* language = ident ? &ident->info() : nullptr;
  std::string text(line);
  if (!language) return text;
  if (language->lineComment) return std::string(language->lineComment) + " " + text;
  if (language->blockCommentOpen && language->blockCommentClose)
    return std::string(language->blockCommentOpen) + " " + text + " " + language->blockCommentClose;
  return text;
}

bool copyWithoutHeader(const LanguageRegistry& languages, const std::string& source,
                       const std::string& destination) {
  std::string from = source;
  std::string to = destination;
  File in(std::fopen(from.c_str(), "r"));
  if (!in) {
    from += ".asm";
    to += ".asm";
    in.reset(std::fopen(from.c_str(), "r"));
    if (!in) return false;
  }
  const LangIdent* language = languageOf(languages, from);
  std::unique_ptr<LanguageHandler> handler = language ? language->createHandler() : nullptr;

  // Lines before the header line are dropped with it, so the text is
  // gathered and written once the whole source has been read.
  std::string output;
  bool headerMet = false;
  std::string line;
  while (readLine(in.get(), line)) {
    if (!headerMet && line.size() >= 4 && line.compare(4, std::strlen(kHeaderKeyword), kHeaderKeyword) == 0) {
      headerMet = true;
      skipHeaderBlock(in.get(), handler.get());
      output.clear();
      continue;
    }
    output += !line.empty() && line[0] == '\\' ? folioLineAsComment(languages, from, line) : line;
    output += '\n';
  }
  File out(std::fopen(to.c_str(), "w"));
  if (!out) return false;
  bool written = std::fwrite(output.data(), 1, output.size(), out.get()) == output.size();
  return std::fclose(out.release()) == 0 && written;
}

}  // namespace zede::wren
