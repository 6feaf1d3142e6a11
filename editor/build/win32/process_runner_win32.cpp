#include "process_runner_win32.h"

#include <utility>
#include <vector>

namespace zede::wren {

namespace {

// The show-window value every waited-for program of a build receives.
constexpr WORD kCapturedShowWindow = 14;
constexpr DWORD kCancelPollMilliseconds = 100;

// CreateProcess may write into the command line.
std::vector<char> writable(const std::string& text) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  return copy;
}

// Wine hands back no handles for a program of the host system it started
// (such programs are run through unixrun.exe to be waited for).
void closeProcess(PROCESS_INFORMATION& process) {
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
}

}  // namespace

Win32ProcessRunner::Win32ProcessRunner(std::string workPath, HANDLE cancelEvent)
    : workPath_(std::move(workPath)), cancelEvent_(cancelEvent) {}

bool Win32ProcessRunner::cancelled() const {
  if (!cancelEvent_ || WaitForSingleObject(cancelEvent_, 0) != WAIT_OBJECT_0) return false;
  // Testing the automatic-reset event cleared it; the build run looks at it
  // again when the run returns, so it is set once more.
  SetEvent(cancelEvent_);
  return true;
}

int Win32ProcessRunner::runCaptured(const std::string& commandLine, const char* environment,
                                    std::string* capturePath) {
  HANDLE capture = nullptr;
  if (capturePath) {
    *capturePath = workPath_ + "\\" + kCaptureFileName;
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    capture = CreateFileA(capturePath->c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inheritable, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (capture == INVALID_HANDLE_VALUE) return kRunCaptureFailed;
  }

  // Without a capture file the program gets no standard handles at all.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = kCapturedShowWindow;
  startup.hStdOutput = capture;
  startup.hStdError = capture;
  PROCESS_INFORMATION process{};
  std::vector<char> command = writable(commandLine);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS,
                      const_cast<char*>(environment), workPath_.c_str(), &startup, &process)) {
    if (capture) CloseHandle(capture);
    return kRunStartFailed;
  }

  int result = 0;
  while (WaitForSingleObject(process.hProcess, kCancelPollMilliseconds) == WAIT_TIMEOUT) {
    if (cancelled()) {
      TerminateProcess(process.hProcess, 0);
      result = kRunCancelled;
      break;
    }
  }
  closeProcess(process);
  if (capture) CloseHandle(capture);
  return result;
}

int Win32ProcessRunner::runDetached(const std::string& commandLine, const char* environment) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  std::vector<char> command = writable(commandLine);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                      const_cast<char*>(environment), workPath_.c_str(), &startup, &process))
    return kRunStartFailed;
  closeProcess(process);
  return 0;
}

}  // namespace zede::wren
