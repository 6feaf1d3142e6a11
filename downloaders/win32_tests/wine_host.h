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

// Starts a Linux program (Wine runs a Unix path as such). Wine gives no
// handle of such a process to wait for: a program says it has ended by a
// file it writes.
inline bool startLinux(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  return true;
}

// Waits up to `seconds` for a file to appear.
inline bool awaitFile(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 50; ++i) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(20);
  }
  return false;
}

// Runs a shell command line (single quotes for its own quoting) to its
// end; true when it exited with status 0.
inline bool runLinux(const std::string& shellCommand) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string marker = std::string(temp) + "zede_linux_" + std::to_string(GetCurrentProcessId()) + ".status";
  DeleteFileA(marker.c_str());
  if (!startLinux("/bin/sh -c \"" + shellCommand + "; echo $? > '" + unixPath(marker) + "'\"")) return false;
  if (!awaitFile(marker, 30)) return false;
  Sleep(50);  // the status line written whole
  char status[16] = "";
  HANDLE file = CreateFileA(marker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD got = 0;
  ReadFile(file, status, sizeof status - 1, &got, nullptr);
  CloseHandle(file);
  DeleteFileA(marker.c_str());
  return status[0] == '0';
}

}  // namespace zede::testing
