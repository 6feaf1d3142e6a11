// Loading a file: line ends made LF, over-long lines split, the header
// block read and removed.
#include <cstring>
#include <filesystem>

#include "document.h"
#include "language_handler.h"
#include "path_text.h"
#include "whole_file.h"

namespace zede::wren {
namespace {

constexpr const char kHeaderKeyword[] = "WRENHEADER";
// Bytes skipped at the front of a header line before its key; headerPrefix pads to the same width
// when saving.
constexpr size_t kHeaderPrefix = 4;
constexpr size_t kHeaderTextLimit = 1024;
// Room a file must leave in a 32-bit text: the inserted breaks and the
// growth step.
constexpr int64_t kLargestFile = INT32_MAX / 2;

bool nameTaken(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

// Decodes the bytes of a file into the document's text, reading the header
// block on the way.
class DocumentLoader {
 public:
  DocumentLoader(Document& document, const std::string& raw)
      : document_(document), text_(document.text_), raw_(raw.data()), size_(raw.size()) {}

  void run() {
    int64_t capacity = kTextGrowth;
    if (static_cast<int64_t>(size_) + 4096 > capacity)
      capacity = static_cast<int64_t>(size_) + kTextGrowth;
    text_.startFill(static_cast<int32_t>(capacity));
    for (size_t i = 0; i < size_; ++i) {
      char c = raw_[i];
      if (c == '\r') {
        // A CR before an LF is dropped and the LF then ends the line; a lone CR becomes an LF.
        // Thus "a\r\nb\rc" loads as three lines.
        if (i + 1 < size_ && raw_[i + 1] == '\n') continue;
        c = '\n';
      }
      if (c == '\n') {
        lineBreak(i);
        continue;
      }
      // The break goes in before the byte that would exceed the limit, so a line of exactly
      // kLoadLineMax bytes stays whole. It bypasses lineBreak, since it isn't a line end of the
      // file and must not move the header state.
      if (count_ == kLoadLineMax) {
        put('\n');
        count_ = 0;
      }
      put(c);
      ++count_;
    }
    // A header block that reaches the end of the file leaves no text.
    if (headerEnd_ == size_ || state_ == kInsideHeader) text_.restartFill();
    // Comes after any restart, so an empty file or one that is only a header still gets its end
    // mark.
    put(kEndMark);
    if (!headerFound_) document_.version = "1.0";
    text_.finishFill();
  }

 private:
  void put(char c) { text_.fill(c); }

  // `at` is the index of the raw byte that ended a line. The first break looks for the keyword on
  // the second line; inside the header each break reads the line that follows it. The first line
  // refused there counts as the header's closing line, and its own break later discards the text
  // collected so far.
  void lineBreak(size_t at) {
    put('\n');
    count_ = 0;
    bool first = !seenBreak_;
    seenBreak_ = true;
    if (at == headerEnd_) {
      text_.restartFill();  // the header block goes, the scan goes on from here
      return;
    }
    if (state_ == kInsideHeader) {
      size_t end = at + 1;
      while (end < size_ && raw_[end] != '\r' && raw_[end] != '\n') ++end;
      if (!readHeaderLine(at + 1, end)) {
        state_ = kAfterHeader;
        headerEnd_ = (end + 1 < size_ && raw_[end] == '\r' && raw_[end + 1] == '\n') ? end + 1 : end;
      }
    } else if (state_ == kBeforeHeader && first) {
      size_t keyword = at + 1 + kHeaderPrefix;
      size_t length = sizeof kHeaderKeyword - 1;
      if (keyword + length <= size_ && std::memcmp(raw_ + keyword, kHeaderKeyword, length) == 0) {
        state_ = kInsideHeader;
        headerFound_ = true;
      }
    }
  }

  // Splits ";   VERSION 1.2" into the key "VERSION" and the value "1.2". False ends the header:
  // the line is shorter than the prefix, too long, or has a key that neither this method nor the
  // handler accepts.
  bool readHeaderLine(size_t begin, size_t end) {
    if (end < begin + kHeaderPrefix) return false;
    std::string text(raw_ + begin + kHeaderPrefix, end - begin - kHeaderPrefix);
    if (text.size() >= kHeaderTextLimit) return false;
    size_t space = text.find(' ');
    std::string key = text.substr(0, space);
    std::string value = space == std::string::npos ? std::string() : text.substr(space + 1);
    if (key == "COMMENT") return true;
    if (key == "VERSION") {
      document_.version = value.substr(0, kVersionMax);
      return true;
    }
    if (key == "SCRIPT") {
      document_.script = value;
      return true;
    }
    LanguageHandler* handler = document_.handler();
    return handler && handler->acceptHeaderKey(key, value);
  }

  enum State { kBeforeHeader, kInsideHeader, kAfterHeader };

  Document& document_;
  TextStore& text_;
  const char* raw_;
  size_t size_;
  int count_ = 0;
  State state_ = kBeforeHeader;
  bool seenBreak_ = false;
  bool headerFound_ = false;
  size_t headerEnd_ = SIZE_MAX;
};

bool Document::loadFromFile(const std::string& path, std::string& unreadable) {
  // A name without its extension finds the source or include file of that
  // name; a file that is there but cannot be read fails, whatever else is.
  std::string opened = path;
  std::string raw;
  bool read = files::readWholeFile(opened, raw, unreadable, kLargestFile);
  for (const char* extension : {".asi", ".asm"}) {
    if (read || nameTaken(opened)) break;
    opened = path + extension;
    read = files::readWholeFile(opened, raw, unreadable, kLargestFile);
  }
  if (!read && !nameTaken(opened)) unreadable.clear();
  if (!read) return false;
  requireOwnerThread("the text");
  const int32_t before = length();
  if (opened != path && path == name_) setName(opened);

  std::string directory = directoryOf(opened);
  if (!directory.empty()) {
    std::error_code ignored;
    std::filesystem::current_path(directory, ignored);
  }
  DocumentLoader(*this, raw).run();
  std::string().swap(raw);
  rebuildLines(false);
  modified = false;
  tellWatchers(TextChange{0, before - 1, length() - 1, nullptr});
  return true;
}

bool Document::loadFromFile(const std::string& path) {
  std::string unreadable;
  return loadFromFile(path, unreadable);
}

bool Document::reloadDocument(std::string& unreadable) {
  if (!loadFromFile(name_, unreadable)) return false;
  modified = false;
  return true;
}

bool Document::reloadDocument() {
  std::string unreadable;
  return reloadDocument(unreadable);
}

}  // namespace zede::wren
