// A program for the runner's tests to start: each mode shows one thing the
// runner promises (captured output, working directory, environment, handles,
// termination).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void touch(const char* path, const char* text) {
  if (std::FILE* file = std::fopen(path, "wb")) {
    std::fputs(text, file);
    std::fclose(file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  // Output byte for byte, as a compiler of the host system writes it.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::string mode = argv[1];
  const char* arg = argc > 2 ? argv[2] : "";
  if (mode == "print") {
    std::printf("out %s\n", arg);
    std::fflush(stdout);
    std::fprintf(stderr, "err %s\n", arg);
    return 3;  // the runner does not look at it
  }
  if (mode == "env") {
    const char* value = std::getenv(arg);
    std::printf("%s=%s\n", arg, value ? value : "<unset>");
    return 0;
  }
  if (mode == "cwd") {
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::printf("%s\n", folder);
    return 0;
  }
  if (mode == "cat") {
    if (std::FILE* file = std::fopen(arg, "rb")) {
      int c;
      while ((c = std::fgetc(file)) != EOF) std::putchar(c);
      std::fclose(file);
    }
    return 0;
  }
  if (mode == "handles") {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    touch(arg, out == nullptr || out == INVALID_HANDLE_VALUE ? "none" : "some");
    return 0;
  }
  if (mode == "wait") {  // wait <milliseconds> <file written afterwards>
    Sleep(static_cast<DWORD>(std::atoi(arg)));
    if (argc > 3) touch(argv[3], "done");
    return 0;
  }
  if (mode == "spawn") {  // spawn <ms> <file> <own ms>: a second program, holding our handles, waits and writes
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" wait " + arg + (argc > 3 ? std::string(" \"") + argv[3] + "\"" : "");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return 2;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("spawned\n");
    std::fflush(stdout);
    if (argc > 4) Sleep(static_cast<DWORD>(std::atoi(argv[4])));
    return 0;
  }
  if (mode == "touch") {
    touch(arg, "touched");
    return 0;
  }
  return 1;
}
