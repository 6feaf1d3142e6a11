#pragma once
// The Linux side of the Wine machine the tests run on: Unix paths of
// Windows ones, and Linux commands (links into the prefix, a pseudo-terminal
// probe) started from the test.
#include <windows.h>

#include <string>

namespace zede::testing {

// The Unix path of a Windows path (the file need not exist), empty outside
// Wine.
inline std::string unixPath(const std::string& windowsPath) {
  using ToUnix = char*(CDECL*)(const WCHAR*);
  auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return {};
  WCHAR wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH)) return {};
  char* converted = toUnix(wide);
  if (!converted) return {};
  std::string path = converted;
  HeapFree(GetProcessHeap(), 0, converted);
  return path;
}

inline std::string winePrefix() {
  char prefix[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
  return length > 0 && length < MAX_PATH ? prefix : "";
}

// Starts a Linux program (Wine runs a Unix path as such) and returns its
// process; null when it cannot start.
inline HANDLE startLinux(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Runs a Linux command to its end; true when it could be started and ended.
inline bool runLinux(const std::string& commandLine) {
  HANDLE process = startLinux(commandLine);
  if (!process) return false;
  const bool ended = WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

}  // namespace zede::testing
