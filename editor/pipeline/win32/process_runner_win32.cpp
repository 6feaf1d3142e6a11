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

// The program a build waits for, and every program it starts, in a job
// that ends them all when its last handle closes: when the build is killed
// the system closes it, and nothing of the build runs on in the work
// directory. A build that ends normally lets go of the job first, so that a
// program an Extern step started on purpose keeps running.
class ChildJob {
 public:
  ChildJob() : job_(CreateJobObjectA(nullptr, nullptr)) { setKillOnClose(true); }
  ~ChildJob() {
    if (!job_) return;
    setKillOnClose(false);
    CloseHandle(job_);
  }
  ChildJob(const ChildJob&) = delete;
  ChildJob& operator=(const ChildJob&) = delete;

  // A process the job cannot take (one of the host system that Wine
  // started) runs outside it.
  void take(HANDLE process) {
    if (job_ && process) AssignProcessToJobObject(job_, process);
  }
  void terminate(HANDLE process) {
    if (job_) TerminateJobObject(job_, 0);
    if (process) TerminateProcess(process, 0);
  }

 private:
  void setKillOnClose(bool kill) {
    if (!job_) return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = kill ? JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE : 0;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  HANDLE job_;
};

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
    // Shared for reading: a program that inherited the handle may hold it a
    // moment after the compiler ended (a console host of Wine does, when
    // the editor has no console), and the build reads the file right then.
    capture = CreateFileA(capturePath->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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
  ChildJob job;
  // Suspended until it is in the job, so that nothing it starts escapes.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED,
                      const_cast<char*>(environment), workPath_.c_str(), &startup, &process)) {
    if (capture) CloseHandle(capture);
    return kRunStartFailed;
  }
  job.take(process.hProcess);
  if (process.hThread) ResumeThread(process.hThread);

  int result = 0;
  while (WaitForSingleObject(process.hProcess, kCancelPollMilliseconds) == WAIT_TIMEOUT) {
    if (cancelled()) {
      job.terminate(process.hProcess);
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
