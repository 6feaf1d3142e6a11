// Times the document model on a large file: loading, characters and line
// breaks inserted and deleted at the start, in the middle and at the end,
// ranges of lines deleted there, and the undo of each. Prints one line per measure; the peak
// memory is read by the script that runs it.
//
//   bench_document FILE [RANGE_LINES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "document.h"
#include "language_registry.h"

using namespace zede::wren;
using Clock = std::chrono::steady_clock;

namespace {

double timeMs(const std::function<void()>& work) {
  Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, double ms) { std::printf("%-34s %10.3f ms\n", what, ms); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_document FILE [RANGE_LINES]\n");
    return 2;
  }
  int32_t rangeLines = argc > 2 ? std::atoi(argv[2]) : 10000;
  LanguageRegistry languages;
  Document document;
  document.setName(argv[1]);
  int language = languages.identify(argv[1]);
  if (language != kNoLanguage) document.setHandler(languages.at(language).createHandler());
  bool loaded = false;
  report("load", timeMs([&] { loaded = document.loadFromFile(argv[1]); }));
  if (!loaded) {
    std::fprintf(stderr, "bench_document: cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("%-34s %10d\n", "lines", document.lineCount());
  std::printf("%-34s %10d\n", "bytes", document.length() - 1);

  // Each edit jumps to another place than the one before it, then all are
  // undone, newest first: every one is timed on its own.
  TextCursor cursor;
  int32_t middle = document.lineCount() / 2;
  auto insertAt = [&](int32_t position, char byte) {
    cursor = document.cursorAt(position);
    document.insertChar(cursor, byte);
  };
  auto deleteLines = [&](int32_t first) {
    int32_t from = document.lineStart(first);
    int32_t to = document.lineStart(first + rangeLines);
    document.deleteRange(cursor, from, to);
  };
  struct Edit {
    const char* name;
    std::function<void()> run;
  };
  const Edit edits[] = {
      {"char at start", [&] { insertAt(0, 'x'); }},
      {"line break at start", [&] { insertAt(0, '\n'); }},
      {"char at end", [&] { insertAt(document.length() - 1, 'x'); }},
      {"line break at end", [&] { insertAt(document.length() - 1, '\n'); }},
      {"char in the middle", [&] { insertAt(document.lineStart(middle) + 3, 'x'); }},
      {"line break in the middle", [&] { insertAt(document.lineStart(middle) + 5, '\n'); }},
      {"char at start again", [&] { insertAt(1, 'y'); }},
      {"delete char in the middle", [&] {
         cursor = document.cursorAt(document.lineStart(middle + 2) + 1);
         document.deleteChar(cursor);
       }},
      {"delete range of lines (middle)", [&] { deleteLines(middle); }},
      {"delete range of lines (start)", [&] { deleteLines(0); }},
      {"delete range of lines (end)", [&] { deleteLines(document.lineCount() - 1 - rangeLines); }},
  };
  for (const Edit& edit : edits) report(edit.name, timeMs(edit.run));
  for (size_t i = std::size(edits); i-- > 0;) {
    int32_t caret = 0;
    report(("undo " + std::string(edits[i].name)).c_str(), timeMs([&] { caret = document.undoLast(); }));
    if (caret < 0) return 1;
  }
  std::printf("%-34s %10d\n", "lines after undo", document.lineCount());
  std::printf("%-34s %10d\n", "capacity", document.capacity());
  std::printf("%-34s %10zu\n", "line table bytes",
              static_cast<size_t>(document.lineCapacity()) * sizeof(LineEntry));
  return 0;
}
