/*
 * Runs a build on a thread of its own behind a modal progress dialog and turns the way it ends
 * into a BuildOutcome. The dialog starts the thread once it is initialised; the thread reports
 * progress and document changes through SendMessage, so the dialog's thread carries them out while
 * the build waits. A finished build sends IDOK to close the dialog, while Cancel sets an event and
 * waits for the thread. Both threads share one DialogState. The callers own the work directory and
 * clear it after the dialog has gone.
 */
#include "build_dialog.h"

#include <commctrl.h>

#include <functional>

#include "build_dialog_ids.h"
#include "download_cancel.h"
#include "document.h"
#include "host_build_plugins.h"
#include "language_handler.h"
#include "open_documents.h"
#include "process_runner_win32.h"
#include "work_directory.h"

namespace zede::wren {

namespace {

// The dialog's controls written from the build thread; SendMessage makes
// the user-interface thread do the writing.
class DialogProgress : public BuildProgress {
 public:
  DialogProgress(HWND dialog, HANDLE cancelEvent) : dialog_(dialog), cancelEvent_(cancelEvent) {}

  void setPhase(const char* text) override { SetDlgItemTextA(dialog_, IDC_BUILD_PHASE, text); }
  void setDetail(int line, const std::string& text) override {
    SetDlgItemTextA(dialog_, line == 0 ? IDC_BUILD_DETAIL1 : IDC_BUILD_DETAIL2, text.c_str());
  }
  void setRange(int steps) override {
    HWND bar = GetDlgItem(dialog_, IDC_BUILD_BAR);
    SendMessageA(bar, PBM_SETRANGE32, 0, steps);
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
    SendMessageA(bar, PBM_SETPOS, 0, 0);
  }
  void advance() override { SendDlgItemMessageA(dialog_, IDC_BUILD_BAR, PBM_STEPIT, 0, 0); }
  bool cancelled() override { return WaitForSingleObject(cancelEvent_, 0) == WAIT_OBJECT_0; }
  bool confirmDownload() override {
    return MessageBoxA(dialog_, "Press OK to start download, Cancel to quit", "Download", MB_OKCANCEL) == IDOK;
  }

 private:
  HWND dialog_;
  HANDLE cancelEvent_;
};

// The build thread's changes of documents, sent to the dialog, whose
// thread owns the documents and draws them: each is made there, in turn,
// while the build thread waits. The dialog's own thread makes them at once.
constexpr UINT kMakeDocumentChange = WM_APP + 1;

class DialogCourier : public DocumentCourier {
 public:
  void deliver(const std::function<void()>& change) override {
    if (!dialog_ || GetWindowThreadProcessId(dialog_, nullptr) == GetCurrentThreadId()) {
      change();
      return;
    }
    // Passing the address of the caller's function is enough, because SendMessage returns only
    // after the dialog has run it.
    SendMessageA(dialog_, kMakeDocumentChange, 0, reinterpret_cast<LPARAM>(&change));
  }
  void setDialog(HWND dialog) { dialog_ = dialog; }

 private:
  HWND dialog_ = nullptr;
};

// Lives on the stack of runBuildDialogIn and is handed to both the dialog and the thread. A null
// thread handle means that no build is running: none has started, or endBuild has already been
// there.
struct DialogState {
  const BuildRequest* request;
  BuildResult* result;
  const BuildEditor* editor;
  WorkDirectory* work;
  HWND dialog = nullptr;
  HANDLE cancelEvent = nullptr;
  HANDLE thread = nullptr;
  DialogCourier courier;
};

DWORD WINAPI buildThread(LPVOID parameter) {
  DialogState& state = *static_cast<DialogState*>(parameter);
  HWND dialog = state.dialog;
  DialogProgress progress(dialog, state.cancelEvent);
  HostBuildPlugins plugins(state.editor->plugins, dialog);
  Win32ProcessRunner runner(state.work->path(), state.cancelEvent);
  BuildEnvironment environment{runner, plugins, state.editor->documents, progress, state.editor->modules,
                               *state.work};
  BuildOutcome outcome = runBuild(*state.request, environment, *state.result);
  // After a cancellation the dialog, which set the event, waits for us.
  if (outcome != BuildOutcome::Cancelled) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  return 0;
}

// Waits for the build thread while still handling the messages it sends.
void waitForThread(HANDLE thread) {
  // A plain wait would deadlock: the build thread may be inside SendMessage, waiting for this
  // thread to answer, while this thread waits for it to end. The loop wakes for sent messages as
  // well as for the thread's end.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    MSG message;
    // Peeking is what lets the pending sent messages reach their window procedure; with
    // PM_NOREMOVE posted input stays in the queue.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// Clearing the handle marks the build as ended, so a later button press or the end of a
// cancellation does not close the dialog twice.
void endBuild(HWND dialog, DialogState& state, INT_PTR result) {
  if (state.thread) {
    CloseHandle(state.thread);
    state.thread = nullptr;
  }
  RemovePropA(dialog, plugin::kBuildCancelProperty);
  EndDialog(dialog, result);
}

INT_PTR CALLBACK progressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetDlgItemTextA(dialog, IDC_BUILD_PHASE, "Initializing");
      SetDlgItemTextA(dialog, IDC_BUILD_DETAIL1, "");
      state->dialog = dialog;
      state->courier.setDialog(dialog);
      // For a plug-in that blocks long, so that Cancel reaches it.
      SetPropA(dialog, plugin::kBuildCancelProperty, state->cancelEvent);
      // The fields the thread reads, dialog and courier among them, must be set before this. Its
      // messages cannot overtake the assignment of the handle, since they are delivered only when
      // this thread next takes messages.
      state->thread = CreateThread(nullptr, 0, buildThread, state, 0, nullptr);
      if (!state->thread) {
        state->result->message = "Could not start the build";
        EndDialog(dialog, static_cast<INT_PTR>(BuildOutcome::Failure));
      }
      return TRUE;
    }
    case kMakeDocumentChange:
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return TRUE;
    case WM_COMMAND:
      // Buttons do nothing before the thread exists and after the build has ended.
      if (!state || !state->thread) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // The outcome is taken from the result's success flag; the thread's own return value is
        // not looked at.
        endBuild(dialog, *state, static_cast<INT_PTR>(state->result->success ? BuildOutcome::Success
                                                                                : BuildOutcome::Failure));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        SetEvent(state->cancelEvent);
        HANDLE thread = state->thread;
        waitForThread(thread);
        // The thread may have finished and ended the dialog meanwhile.
        if (state->thread) endBuild(dialog, *state, static_cast<INT_PTR>(BuildOutcome::Cancelled));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

static BuildOutcome runBuildDialogIn(const BuildRequest& request, const BuildEditor& editor, WorkDirectory& work,
                                     BuildResult& result) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  DialogState state{&request, &result, &editor, &work};
  state.cancelEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // From here on document changes go through the dialog's thread. The courier is part of state, so
  // it must be taken off again before this function returns.
  editor.documents.setCourier(&state.courier);
  INT_PTR shown = DialogBoxParamA(editor.instance, MAKEINTRESOURCEA(IDD_BUILD_PROGRESS), editor.mainWindow,
                                  progressProc, reinterpret_cast<LPARAM>(&state));
  if (state.thread) {  // the dialog could not be shown
    WaitForSingleObject(state.thread, INFINITE);
    CloseHandle(state.thread);
  }
  editor.documents.setCourier(nullptr);
  CloseHandle(state.cancelEvent);
  // DialogBoxParam gives -1 when it fails, and the dialog ends itself with a BuildOutcome. Only 0
  // to 2 are let through to the cast, so a further outcome would need a wider range here.
  if (shown < 0 || shown > 2) {
    result.message = "Could not show the build's progress";
    return BuildOutcome::Failure;
  }
  return static_cast<BuildOutcome>(shown);
}

BuildOutcome runBuildDialog(const BuildRequest& request, const BuildEditor& editor, BuildResult& result) {
  WorkDirectory work(request.workPath);
  BuildOutcome outcome = runBuildDialogIn(request, editor, work, result);
  work.clear();
  return outcome;
}

BuildOutcome buildDocument(const BuildRequest& request, const BuildEditor& editor) {
  LanguageHandler* handler = request.document->handler();
  // A document may have no handler at all, so that is tested before the handler is asked whether
  // its language can be built.
  if (!handler || !handler->info().buildable) {
    MessageBoxA(editor.mainWindow, kCannotBeBuilt, "Error", MB_OK | MB_ICONERROR);
    return BuildOutcome::Failure;
  }
  BuildResult result;
  WorkDirectory work(request.workPath);
  BuildOutcome outcome = runBuildDialogIn(request, editor, work, result);
  // The box holds up what follows: the touched documents are shown, and the work directory is
  // cleared, only after the user has closed it.
  MessageBoxA(editor.mainWindow, resultBoxText(outcome, result).c_str(), "Result", MB_OK);
  // showDocument is optional; without it the markers are in the documents but none is brought up.
  if (editor.showDocument)
    for (Document* touched : result.touched) editor.showDocument(*touched);
  work.clear();
  return outcome;
}

}  // namespace zede::wren
