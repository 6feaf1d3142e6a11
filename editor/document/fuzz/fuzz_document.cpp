// libFuzzer target: a document loaded from arbitrary bytes (line ends,
// long lines, header blocks, directives) must keep its line table in step
// with its text through colouring, edits (each checked against the same
// edit on a plain string) and their undo, error markers, and must read back
// the same text after a full save. Its text is cut into blocks of 1 to 64
// bytes, so that edits fall on the ends of blocks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "document.h"
#include "open_documents.h"
#include "platform_hooks.h"

using namespace zede::wren;

namespace {

// The abort makes libFuzzer report the input as a crash, and the text on stderr names the rule
// that broke.
void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_document: %s\n", what);
  std::abort();
}

// Walks the line table with a running total that is also the offset of the next line's first byte,
// so one wrong length shows up at the line after it or in the final sum.
void checkLines(const Document& document) {
  check(document.length() >= 1 && document.byteAt(document.length() - 1) == kEndMark,
        "end mark");
  int64_t total = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i) {
    uint32_t length = document.line(i).length;
    check(length >= 1, "empty line entry");
    int32_t run = 0;
    const char* line = document.textAt(static_cast<int32_t>(total), &run);
    // `run` is how many bytes can be read through the pointer; the checks below read the whole
    // line through it.
    check(static_cast<uint32_t>(run) >= length, "a line in two pieces");
    bool last = i == document.lineCount() - 1;
    check(last || line[length - 1] == '\n', "line without its LF");
    // The closing byte is left out of the search, so a line of length 1 searches nothing.
    check(std::memchr(line, '\n', length - 1) == nullptr, "LF inside a line");
    total += length;
  }
  check(total == document.length(), "line lengths do not add up to the text");
}

// Leaves out the end mark, which the plain string used as the model does not hold.
std::string body(const Document& document) {
  return document.textRange(0, document.length() - 1);
}

// Made once per process; the process id in the name keeps fuzzers running side by side out of each
// other's files.
const std::string& folder() {
  static std::string path = [] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string dir = base + "/fuzz-document-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return path;
}

struct Quiet : MessageSink {
  void show(const std::string&, const std::string&) override {}
};

}  // namespace

// The first byte picks the file name and the block size, and the rest is the file's content: 7
// gives 7 % 3 = 1, "f.c", and blocks of 1 + (7 >> 2) = 2 bytes. The leading content bytes serve
// again as the edits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"f.asm", "f.c", "f.txt"};
  std::string path = folder() + "/" + kNames[data[0] % 3];
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }
  Quiet quiet;
  LanguageRegistry languages;
  OpenDocuments documents(languages, 1 + (data[0] >> 2));
  documents.hooks().messages = &quiet;
  Document& document = documents.create();
  // The name is set first, because identifyLanguage is given only the document to judge by.
  document.setName(path);
  documents.identifyLanguage(document);
  check(document.loadFromFile(path), "load");
  checkLines(document);
  const std::string loaded = body(document);

  int32_t start = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i) {
    document.analyseLine(i, start);
    check(document.runCount >= 1 && document.runCount <= kMaxColourRuns, "run count");
    start += static_cast<int32_t>(document.line(i).length);
  }

  // Edits chosen by the first bytes, then undone.
  std::string model = loaded;
  size_t edits = std::min<size_t>(size, 24);
  for (size_t k = 1; k < edits; ++k) {
    uint8_t op = data[k];
    // The remainder keeps the position between 0 and the end mark's own offset. With op 2, k 1 and
    // a length of 10, 15838 + 104729 = 120567 gives position 7.
    int32_t position = static_cast<int32_t>((op * 7919u + k * 104729u) % document.length());
    size_t at = static_cast<size_t>(position);
    TextCursor cursor = document.cursorAt(position);
    switch (op % 4) {
      case 0: {
        // Here op is a multiple of 4: 0x10 inserts a LF that splits a line, 0x04 the byte 4, and 0
        // a zero byte.
        char byte = (op & 0x10) ? '\n' : static_cast<char>(op);
        document.insertChar(cursor, byte);
        model.insert(at, 1, byte);
        break;
      }
      case 1:
        document.deleteChar(cursor);
        // At the end mark the model stays as it is: deleting there must change nothing.
        if (at < model.size()) model.erase(at, 1);
        break;
      case 2:
        document.insertText(cursor, "\\error:1|x\n.ins y\n", size_t{18});
        model.insert(at, "\\error:1|x\n.ins y\n");
        break;
      case 3:
        // The range may run past the text, as op * 3 reaches 765; the document must then stop
        // before the end mark, just as erase stops at the end of the string.
        document.deleteRange(cursor, position, position + op * 3);
        model.erase(at, static_cast<size_t>(op) * 3);
        break;
    }
    checkLines(document);
    check(body(document) == model, "an edit did not do what it does to a string");
  }
  const std::string edited = body(document);
  // Undoes until a negative result, which must mean that the history is used up.
  while (document.undoLast() >= 0) {
  }
  checkLines(document);
  check(body(document) == loaded, "undo did not restore the text");
  while (document.redoLast() >= 0) checkLines(document);
  check(body(document) == edited, "redo did not make the edits again");
  while (document.undoLast() >= 0) {
  }
  check(body(document) == loaded, "undo after redo did not restore the text");

  // The line numbers, up to 6 and 12, may exceed the lines there are; the marker then goes above
  // the last line.
  document.insertErrorMarker(data[0] % 7, 1, "fuzz");
  document.insertErrorMarker(size % 13, 2, "again");
  checkLines(document);
  // Takes out the error lines that came with the input too, so the text is not compared with
  // `loaded` afterwards.
  document.removeErrorMarkers();
  checkLines(document);

  // Dropping the "f" of "f.asm" gives "saved.asm": the extension stays, so the reload is
  // identified as the same language.
  std::string saved = folder() + "/saved" + std::string(kNames[data[0] % 3]).substr(1);
  check(document.saveToFile(saved, true), "plain save");
  // Writes over the plain save, so the reload below reads only the full one.
  check(document.saveToFile(saved, false), "full save");
  Document& again = documents.create();
  again.setName(saved);
  documents.identifyLanguage(again);
  check(again.loadFromFile(saved), "reload");
  checkLines(again);
  check(body(again) == body(document), "a full save did not read back the same text");
  check(again.version == document.version, "version");
  return 0;
}
