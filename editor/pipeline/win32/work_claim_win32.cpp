#include <windows.h>

#include "work_claim.h"

namespace zede::wren {

namespace {
constexpr char kClaimText[] = "Held by a build of Wren while it runs; the folder goes when the build ends.\r\n";
}

// Opened without sharing and not inherited: only this build holds it, and
// no program it starts keeps it alive after the build.
// The hold is what counts; the text only tells a person what the file is,
// so a full disk that refuses it does not stop the build.
WorkClaim::Outcome WorkClaim::take(const std::string& path) {
  release();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? Outcome::HeldByAnother : Outcome::Failed;
  DWORD written = 0;
  if (SetEndOfFile(file)) WriteFile(file, kClaimText, sizeof kClaimText - 1, &written, nullptr);
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return Outcome::Taken;
}

void WorkClaim::release() {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace zede::wren
