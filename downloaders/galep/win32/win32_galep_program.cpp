/*
 * Runs the Galep program as a child process. A successful start fills process_, whose process
 * handle waitFor and terminate then use, so both need a start before them.
 */
#include "win32_galep_program.h"

#include <vector>

namespace zede::downloaders {

namespace {

// The window state the Galep program is started in.
constexpr WORD kShowWindow = 14;

}  // namespace

bool Win32GalepProgram::start(const std::string& commandLine, const std::string& workingDirectory) {
  OutputDebugStringA((commandLine + "\n").c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = kShowWindow;
  // CreateProcess may write into the command line.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  // CreateProcessA needs a terminated string, which the copied characters alone are not.
  line.push_back('\0');
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        workingDirectory.c_str(), &startup, &process_) != FALSE;
}

bool Win32GalepProgram::waitFor(uint32_t milliseconds) {
  // Anything but a timeout counts as ended, a failed wait included.
  return WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_TIMEOUT;
}

void Win32GalepProgram::terminate() { TerminateProcess(process_.hProcess, 0); }

void Win32GalepProgram::release() {
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
  // Cleared handles make a second release, such as the destructor's, do nothing.
  process_ = PROCESS_INFORMATION{};
}

}  // namespace zede::downloaders
