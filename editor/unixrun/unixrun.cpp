// unixrun: runs a program of the host system under Wine and waits for it.
//
//   unixrun /usr/bin/avr-gcc -mmcu=atmega328p -o main.elf main.c
//
// Wine starts a host program handed to CreateProcess but gives back no
// process to wait for, and passes it the standard output only. A module
// that runs a host compiler names it through this program instead: it runs
// in the current directory, its output and error output go where this
// program's standard output goes (the build's capture file), and this
// program ends when it does, so the build's wait, cancel and capture all
// work. The arguments go to the host program as they are, never through a
// shell's reading of them. Exit status: the host program's result (0 when
// it could be run), 2 when not running under Wine.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using UnixSpawn = LONG(WINAPI*)(char* const argv[], int wait);
using UnixFileName = char*(CDECL*)(const WCHAR* dosName);

// The host path of a Windows path, or "" when there is none.
std::string hostPath(UnixFileName toUnix, const std::wstring& path) {
  if (path.empty()) return {};
  char* unixName = toUnix(path.c_str());
  if (!unixName) return {};
  std::string result = unixName;
  HeapFree(GetProcessHeap(), 0, unixName);
  return result;
}

std::wstring pathOfHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return {};
  WCHAR path[MAX_PATH * 2];
  DWORD length = GetFinalPathNameByHandleW(handle, path, MAX_PATH * 2, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= MAX_PATH * 2) return {};
  std::wstring text(path, length);
  if (text.rfind(L"\\\\?\\", 0) == 0) text.erase(0, 4);
  return text;
}

std::wstring currentDirectory() {
  WCHAR folder[MAX_PATH * 2];
  DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  return length && length < MAX_PATH * 2 ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

int main(int argc, char** argv) {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
  auto spawn = reinterpret_cast<UnixSpawn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "__wine_unix_spawnvp")));
  auto toUnix =
      reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(GetProcAddress(kernel32, "wine_get_unix_file_name")));
  if (!spawn || !toUnix) {
    std::fprintf(stderr, "unixrun: runs host programs under Wine only\n");
    return 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: unixrun PROGRAM [ARGUMENT...]\n");
    return 2;
  }

  // A fixed script does the directory change and the redirection; the
  // folder, the output file and the program's words are its parameters.
  std::string folder = hostPath(toUnix, currentDirectory());
  std::string output = hostPath(toUnix, pathOfHandle(GetStdHandle(STD_OUTPUT_HANDLE)));
  std::vector<std::string> words = {
      "/bin/sh", "-c",
      "cd \"$1\" || exit 127; out=$2; shift 2; "
      "if [ -n \"$out\" ]; then exec \"$0\" \"$@\" >>\"$out\" 2>&1; else exec \"$0\" \"$@\"; fi",
      argv[1], folder, output};
  for (int i = 2; i < argc; ++i) words.push_back(argv[i]);

  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  return spawn(arguments.data(), 1) == 0 ? 0 : 1;
}
