// Times the document model on a large file: loading, a character and a
// line break inserted at the start and at the end, a range of lines
// deleted, and the undo of each. Prints one line per measure; the peak
// memory is read by the script that runs it.
//
//   bench_document FILE [RANGE_LINES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
  Document document;
  document.setName(argv[1]);
  bool loaded = false;
  report("load", timeMs([&] { loaded = document.loadFromFile(argv[1]); }));
  if (!loaded) {
    std::fprintf(stderr, "bench_document: cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("%-34s %10d\n", "lines", document.lineCount());
  std::printf("%-34s %10d\n", "bytes", document.length() - 1);

  TextCursor cursor;
  report("insert char at start", timeMs([&] {
           cursor = document.cursorAt(0);
           document.insertChar(cursor, 'x');
         }));
  report("insert line break at start", timeMs([&] {
           cursor = document.cursorAt(0);
           document.insertChar(cursor, '\n');
         }));
  report("insert char at end", timeMs([&] {
           cursor = document.cursorAt(document.length() - 1);
           document.insertChar(cursor, 'x');
         }));
  report("insert line break at end", timeMs([&] {
           cursor = document.cursorAt(document.length() - 1);
           document.insertChar(cursor, '\n');
         }));
  int32_t middle = document.lineCount() / 2;
  report("delete range of lines (middle)", timeMs([&] {
           int32_t from = document.lineStart(middle);
           int32_t to = document.lineStart(middle + rangeLines);
           document.deleteRange(cursor, from, to);
         }));
  report("delete range of lines (start)", timeMs([&] {
           int32_t to = document.lineStart(rangeLines);
           document.deleteRange(cursor, 0, to);
         }));
  const char* undone[] = {"undo delete range (start)", "undo delete range (middle)",
                          "undo line break at end",    "undo char at end",
                          "undo line break at start",  "undo char at start"};
  for (const char* what : undone) {
    int32_t caret = 0;
    report(what, timeMs([&] { caret = document.undoLast(); }));
    if (caret < 0) return 1;
  }
  std::printf("%-34s %10d\n", "lines after undo", document.lineCount());
  std::printf("%-34s %10d\n", "capacity", document.capacity());
  std::printf("%-34s %10zu\n", "line table bytes",
              static_cast<size_t>(document.lineCapacity()) * sizeof(LineEntry));
  return 0;
}
