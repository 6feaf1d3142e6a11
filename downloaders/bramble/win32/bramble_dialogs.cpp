// The programmer's test dialog: each button puts one line in a state for
// about 1.5 s (ten ticks of a 150 ms timer) before the programmer returns to
// idle; a connexion check; and the timing dialog, where a worker thread
// repeats a line pattern to look at with an oscilloscope until "Finish".
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "bramble_dialogs.h"
#include "bramble_download.h"
#include "bramble_lines.h"
#include "bramble_page.h"
#include "bramble_wait.h"
#include "download_port_system.h"

// The linker puts this symbol at the start of the module this code is linked into, so its address
// is the handle under which the dialog templates are found.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zede::plugin {

namespace {

using downloaders::PPAccess;

constexpr UINT_PTR kTimer = 1;
constexpr UINT kTestTick = 150;
constexpr UINT kTimingTick = 500;
constexpr int kHoldTicks = 10;
constexpr int kLineButtonIds[] = {IDC_BRAMBLE_MCLR_0V, IDC_BRAMBLE_MCLR_5V,  IDC_BRAMBLE_MCLR_12V,
                                  IDC_BRAMBLE_DATA_L,  IDC_BRAMBLE_DATA_H,   IDC_BRAMBLE_DATA_Z,
                                  IDC_BRAMBLE_CLOCK_L, IDC_BRAMBLE_CLOCK_H,  IDC_BRAMBLE_CLOCK_Z};

HINSTANCE module() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// With a range of 0 to 10 and a step of 1, ten steps fill the bar; a step past the end starts it
// again from 0.
void startProgress(HWND dialog, int id) {
  SendDlgItemMessageA(dialog, id, PBM_SETRANGE, 0, MAKELPARAM(0, kHoldTicks));
  SendDlgItemMessageA(dialog, id, PBM_SETSTEP, 1, 0);
}

// The test dialog's state: the port (null when it could not be opened: the
// buttons then change nothing) and the ticks left of a hold.
struct TestDialog {
  std::unique_ptr<PPAccess> port;
  // Zero means that no line is held, and each tick then writes the idle state.
  int holdTicks = 0;

  void lines(uint8_t word) {
    if (port) port->writeData(word, 0xFF);
  }
};

// Null until WM_INITDIALOG has stored the state, since a dialog gets some messages earlier;
// testProc may use it only in cases that come later.
TestDialog* state(HWND dialog) { return reinterpret_cast<TestDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Clears the whole set first, so that a button checked for a hold does not stay checked beside the
// idle ones.
void showIdle(HWND dialog, TestDialog& test) {
  for (int id : kLineButtonIds) CheckDlgButton(dialog, id, BST_UNCHECKED);
  for (int id : downloaders::kIdleButtons) CheckDlgButton(dialog, id, BST_CHECKED);
  test.lines(downloaders::kLinesIdle);
}

// --- Timing dialog ---

struct Worker {
  // Borrowed from the test dialog, and null when that has no port.
  PPAccess* port;
  HANDLE stop;
};

// Runs until `stop` is signalled. Without a port it only sleeps on the event, so that Finish can
// end both cases the same way.
DWORD WINAPI repeatPattern(void* parameter) {
  const Worker& worker = *static_cast<Worker*>(parameter);
  if (!worker.port) {
    WaitForSingleObject(worker.stop, INFINITE);
    return 0;
  }
  // A zero timeout only polls the event. The stop is seen between passes, so a pattern is not
  // broken off halfway.
  while (WaitForSingleObject(worker.stop, 0) != WAIT_OBJECT_0)
    downloaders::writeTimingPass(*worker.port, downloaders::downloadBusyWait());
  return 0;
}

// The thread reads `worker` through a pointer into this object, which must therefore outlive the
// thread.
struct TimingDialog {
  Worker worker;
  HANDLE thread = nullptr;
};

// The pattern drawn as the three traces it puts on the lines, two passes.
void drawTiming(const DRAWITEMSTRUCT& item) {
  const RECT& r = item.rcItem;
  FillRect(item.hDC, &r, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 160));
  HGDIOBJ old = SelectObject(item.hDC, pen);
  constexpr uint8_t kTraceBits[] = {0x03, 0x04, 0x10};  // MCLR (5 V or 12 V), clock, data
  constexpr int kSteps = 2 * int(std::size(downloaders::kTimingPattern));
  // Each trace keeps a quarter of its row free above and below: a 90 pixel high picture gives rows
  // of 30, with high at 7 and low at 23 in the first.
  const int rowHeight = (r.bottom - r.top) / int(std::size(kTraceBits));
  const int stepWidth = (r.right - r.left) / kSteps;
  for (int row = 0; row < int(std::size(kTraceBits)); ++row) {
    const int high = r.top + row * rowHeight + rowHeight / 4, low = r.top + (row + 1) * rowHeight - rowHeight / 4;
    for (int step = 0; step < kSteps; ++step) {
      const uint8_t word = downloaders::kTimingPattern[step % std::size(downloaders::kTimingPattern)];
      // One set bit of the mask is enough to draw the trace high.
      const int y = (word & kTraceBits[row]) ? high : low;
      const int x = r.left + step * stepWidth;
      // The first step starts at its own level. For later steps the first LineTo draws the
      // vertical edge where the level changes, the second the flat part.
      if (step == 0) MoveToEx(item.hDC, x, y, nullptr);
      LineTo(item.hDC, x, y);
      LineTo(item.hDC, x + stepWidth, y);
    }
  }
  // A pen must not be deleted while it is selected into a device context.
  SelectObject(item.hDC, old);
  DeleteObject(pen);
}

INT_PTR CALLBACK timingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* timing = reinterpret_cast<TimingDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      // The event resets itself and starts unsignalled; one SetEvent releases the one wait that
      // ends the worker.
      timing = new TimingDialog{{reinterpret_cast<PPAccess*>(lParam), CreateEventA(nullptr, FALSE, FALSE, nullptr)}};
      SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(timing));
      SetTimer(dialog, kTimer, kTimingTick, nullptr);
      startProgress(dialog, IDC_BRAMBLE_TIMING_PROGRESS);
      if (timing->worker.stop) timing->thread = CreateThread(nullptr, 0, repeatPattern, &timing->worker, 0, nullptr);
      // Also reached when the event could not be created, as no thread is started then. WM_DESTROY
      // still follows EndDialog and frees the state.
      if (!timing->thread) {
        if (timing->worker.stop) CloseHandle(timing->worker.stop);
        timing->worker.stop = nullptr;
        MessageBoxA(dialog, "Could not create work thread", "Error", MB_OK | MB_ICONERROR);
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    case WM_TIMER:
      SendDlgItemMessageA(dialog, IDC_BRAMBLE_TIMING_PROGRESS, PBM_STEPIT, 0, 0);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam != IDC_BRAMBLE_TIMING_PICTURE) return FALSE;
      drawTiming(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      // Finish is the only command that closes the dialog. Escape and the title bar's close button
      // send IDCANCEL, which is refused here, so the worker is not left running with its state
      // deleted.
      if (LOWORD(wParam) != IDC_BRAMBLE_FINISH) return FALSE;
      // The worker is the port's only writer while it runs; the idle word
      // goes out after it has ended.
      SetEvent(timing->worker.stop);
      WaitForSingleObject(timing->thread, INFINITE);
      CloseHandle(timing->thread);
      CloseHandle(timing->worker.stop);
      timing->thread = timing->worker.stop = nullptr;
      if (timing->worker.port) timing->worker.port->writeData(downloaders::kLinesIdle, 0xFF);
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kTimer);
      delete timing;
      // Messages still arrive after WM_DESTROY, so the slot must not keep the deleted pointer.
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// --- Test dialog ---

void holdLine(HWND dialog, TestDialog& test, uint8_t word) {
  // Setting a timer again under the same id restarts its interval, so the first tick of the hold
  // comes a full 150 ms from now.
  SetTimer(dialog, kTimer, kTestTick, nullptr);
  test.lines(word);
  SendDlgItemMessageA(dialog, IDC_BRAMBLE_PROGRESS, PBM_SETPOS, 0, 0);
  // Blocks the mouse and keyboard for the whole dialog, so no second button can interrupt the
  // hold. Timer messages still come through and end it.
  EnableWindow(dialog, FALSE);
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
  test.holdTicks = kHoldTicks;
}

// Counts a hold down, or refreshes the idle state when there is none. From 10, nine ticks only
// step the bar; the tenth reaches 0 and enables the dialog. The held word stays on the lines until
// the next tick finds 0 and calls showIdle.
void tick(HWND dialog, TestDialog& test) {
  if (test.holdTicks == 0) {
    showIdle(dialog, test);
    return;
  }
  SendDlgItemMessageA(dialog, IDC_BRAMBLE_PROGRESS, PBM_STEPIT, 0, 0);
  if (--test.holdTicks > 0) return;
  SendDlgItemMessageA(dialog, IDC_BRAMBLE_PROGRESS, PBM_SETPOS, 0, 0);
  EnableWindow(dialog, TRUE);
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
}

// Without a port the module is not asked and the answer is "No Module !". The box runs its own
// message loop, so ticks go on behind it, but only once the check has ended.
void checkConnexion(HWND dialog, TestDialog& test) {
  const bool answers = test.port && downloaders::brambleModuleAnswers(*test.port);
  MessageBoxA(dialog, answers ? "Module Lumbra Founded" : "No Module !", "Module Connexion", MB_OK);
  test.lines(downloaders::kLinesIdle);
}

void close(HWND dialog, TestDialog& test) {
  // The idle word must go out before the dialog ends, because WM_DESTROY releases the port.
  test.lines(downloaders::kLinesIdle);
  EndDialog(dialog, 0);
}

INT_PTR CALLBACK testProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  TestDialog* test = state(dialog);
  switch (message) {
    case WM_INITDIALOG: {
      test = new TestDialog;
      // Stored before the error box below, whose message loop can already deliver timer ticks that
      // need the state.
      SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(test));
      for (int id : downloaders::kIdleButtons) CheckDlgButton(dialog, id, BST_CHECKED);
      SetTimer(dialog, kTimer, kTestTick, nullptr);
      startProgress(dialog, IDC_BRAMBLE_PROGRESS);
      test->port = downloaders::openBramblePort(downloaders::downloadPortSystem());
      if (!test->port)
        MessageBoxA(dialog, downloaders::kBrambleNoDriver, downloaders::kBramblePortCaption, MB_OK | MB_ICONERROR);
      test->lines(downloaders::kLinesIdle);
      return TRUE;
    }
    case WM_TIMER:
      tick(dialog, *test);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Line buttons are looked up in the table first; an id it lacks falls through to the
      // commands below.
      for (const downloaders::LineButton& button : downloaders::kLineButtons)
        if (button.id == id && HIWORD(wParam) == BN_CLICKED) {
          holdLine(dialog, *test, button.word);
          return TRUE;
        }
      if (id == IDC_BRAMBLE_CONNEXION) {
        checkConnexion(dialog, *test);
      } else if (id == IDC_BRAMBLE_TIMING) {
        // The worker is the port's only writer while the timing dialog is
        // open: no idle ticks meanwhile.
        KillTimer(dialog, kTimer);
        // Returns only after the timing dialog has ended its worker, so the borrowed port pointer
        // is not used beyond this call.
        DialogBoxParamA(module(), MAKEINTRESOURCEA(IDD_BRAMBLE_TIMING), dialog, timingProc, LPARAM(test->port.get()));
        SetTimer(dialog, kTimer, kTestTick, nullptr);
      } else if (id == IDC_BRAMBLE_CLOSE || id == IDCANCEL) {
        close(dialog, *test);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    case WM_DESTROY:
      KillTimer(dialog, kTimer);
      delete test;  // releases the port
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// The progress bar's window class must be registered before the dialog is created, or a template
// that contains one fails to open.
void runBrambleTestDialog(HWND owner) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
  DialogBoxParamA(module(), MAKEINTRESOURCEA(IDD_BRAMBLE_TEST), owner, testProc, 0);
}

}  // namespace zede::plugin
