// Times a WrenEditor window on a large document, each step with its
// repaint: opening the document with the window up to its first paint,
// typing a character, Enter, Page Down, and moving the caret.
//
//   bench_editor_window <source file>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "open_documents.h"
#include "wren_editor.h"

namespace {

using namespace zede::wren;

double now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Lets the window take what is queued, as a message loop would.
void pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void report(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  std::printf("%-20s best %6.2f ms  median %6.2f ms  mean %6.2f ms  max %6.2f ms  (%zu runs)\n",
              name, times.front(), times[times.size() / 2], total / times.size(), times.back(),
              times.size());
}

void measure(const char* name, HWND window, int runs, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double start = now();
    step();
    UpdateWindow(window);  // the repaint the step asked for
    times.push_back(now() - start);
    pump();
  }
  report(name, times);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_editor_window <source file>\n");
    return 2;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  double start = now();
  RenderSettings settings;
  EditingModes modes;
  LanguageRegistry languages;
  OpenDocuments documents(languages);
  EditorWindows windows(documents, settings, modes);
  windows.registerClass(instance);
  Document* document = documents.open(argv[1]);
  if (!document) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  double loaded = now();
  DocumentWindowCreation creation{document, &windows};
  HWND window = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                              0, 0, 1000, 700, nullptr, nullptr, instance, &creation);
  ShowWindow(window, SW_SHOW);
  SetFocus(window);
  UpdateWindow(window);
  double painted = now();
  std::printf("document: %d lines, %d bytes\n", document->lineCount(), document->length());
  std::printf("%-28s %7.1f ms (loading %.1f ms, window and first paint %.1f ms)\n",
              "open with first paint", painted - start, loaded - start, painted - loaded);
  pump();

  const int runs = 40;
  auto key = [&](WPARAM virtualKey) { SendMessageA(window, WM_KEYDOWN, virtualKey, 1); };
  auto type = [&](char c) { SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1); };
  // In the middle of the document, where every step has half of it on either side.
  SendMessageA(window, WRN_GOTOLINE, 0, document->lineCount() / 2);
  UpdateWindow(window);
  pump();
  measure("type a character", window, runs, [&] { type('x'); });
  measure("Enter", window, runs, [&] { type('\r'); });
  measure("Page Down", window, runs, [&] { key(VK_NEXT); });
  measure("caret down", window, runs, [&] { key(VK_DOWN); });
  measure("caret right", window, runs, [&] { key(VK_RIGHT); });
  measure("Page Up", window, runs, [&] { key(VK_PRIOR); });
  measure("repaint alone", window, runs, [&] { InvalidateRect(window, nullptr, FALSE); });
  int position = 0;
  measure("scroll bar alone", window, runs, [&] {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position += 270;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
  });

  document->modified = false;
  DestroyWindow(window);
  return 0;
}
