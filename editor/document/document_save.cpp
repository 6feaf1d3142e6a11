// Saving: the header block, CR LF line ends, and for the plain save of a
// build the Folio directives turned into comments. The file appears
// complete or not at all (the safe save).
#include <cstring>

#include "document.h"
#include "language_handler.h"
#include "platform_hooks.h"

namespace zede::wren {
namespace {

constexpr size_t kWriteChunk = 1 << 20;

// Collects the output and hands it to the file in large pieces; the save
// remembers a failed write until its commit.
class ChunkWriter {
 public:
  explicit ChunkWriter(files::SafeSave& file) : file_(file) { buffer_.reserve(kWriteChunk + 4096); }
  void put(const char* bytes, size_t count) {
    buffer_.append(bytes, count);
    if (buffer_.size() >= kWriteChunk) flush();
  }
  void put(const std::string& text) { put(text.data(), text.size()); }
  void flush() {
    file_.write(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  files::SafeSave& file_;
  std::string buffer_;
};

// Pads to the four bytes that DocumentLoader skips: ";" becomes ";" and three spaces, and no line
// comment gives four spaces.
std::string headerPrefix(const char* lineComment) {
  std::string prefix = lineComment ? lineComment : "";
  if (prefix.size() < 4) prefix.resize(4, ' ');
  return prefix;
}

}  // namespace

class DocumentSaver {
 public:
  DocumentSaver(const Document& document, const LanguageInfo* language)
      : document_(document), language_(language) {}

  // The first line is written even when there is no block comment to open, because the loader
  // looks for WRENHEADER only on the second line. The closing line has no key the loader knows, or
  // is too short for one, and so ends the header there.
  std::string header(LanguageHandler* handler) const {
    const char* open = language_ ? language_->blockCommentOpen : nullptr;
    const char* close = language_ ? language_->blockCommentClose : nullptr;
    std::string prefix = headerPrefix(language_ ? language_->lineComment : nullptr);
    std::string text;
    text += std::string(open ? open : "") + "\r\n";
    text += prefix + "WRENHEADER\r\n";
    text += prefix + "COMMENT This is the Wren file header, do not modify!\r\n";
    text += prefix + "VERSION " + document_.version + "\r\n";
    if (handler) handler->writeHeaderKeys(text);
    text += std::string(close ? close : "") + "\r\n";
    return text;
  }

  void body(ChunkWriter& out, bool plain) const {
    const char* lineComment = language_ ? language_->lineComment : nullptr;
    const char* open = language_ ? language_->blockCommentOpen : nullptr;
    const char* close = language_ ? language_->blockCommentClose : nullptr;
    int32_t start = 0;
    for (int32_t i = 0; i < document_.lineCount(); ++i) {
      int32_t length = static_cast<int32_t>(document_.line(i).length);
      bool last = i == document_.lineCount() - 1;
      size_t content = static_cast<size_t>(length - 1);  // without LF or end mark
      // The line is written from this pointer in one go, so its bytes must lie in one piece of the
      // text.
      const char* text = document_.textAt(start);
      bool directive = plain && content > 0 && text[0] == '\\';
      if (directive && lineComment) {
        out.put(std::string(lineComment) + " ");
      } else if (directive && open) {
        out.put(std::string(open) + " ");
      }
      out.put(text, content);
      if (directive && !lineComment && open && close) out.put(std::string(" ") + close);
      // The last line gets no line end, and its end mark is not written; the loader adds its own.
      if (!last) out.put("\r\n", 2);
      start += length;
    }
  }

 private:
  const Document& document_;
  const LanguageInfo* language_;
};

bool Document::saveToFile(const std::string& path, bool plain, files::FileSystem& files) {
  const LanguageInfo* language = handler_ ? &handler_->info() : nullptr;
  DocumentSaver saver(*this, language);
  files::SafeSave file(path, files);
  // A read-only file is refused like one that cannot be opened for writing.
  bool ok = file.begin() == files::SaveOutcome::kSaved;
  if (ok) {
    ChunkWriter out(file);
    if (!plain && hooks_->saveHeaders()) out.put(saver.header(handler_.get()));
    saver.body(out, plain);
    out.flush();
    ok = file.commit() == files::SaveOutcome::kSaved;
  }
  if (!ok) {
    hooks_->showMessage("Error", "Error saving file " + path);
    return false;
  }
  return true;
}

bool Document::saveDocument(files::FileSystem& files) {
  if (!saveToFile(name_, false, files)) return false;
  modified = false;
  clearUndo();
  return true;
}

}  // namespace zede::wren
