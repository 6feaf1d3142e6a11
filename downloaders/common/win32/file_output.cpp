#include "file_output.h"

#include <windows.h>

#include <algorithm>

#include "safe_save.h"

namespace zede::downloaders {

namespace {

// WriteFile takes a DWORD count and may write less than asked.
bool writeAll(HANDLE file, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    // At most 1 GiB per call, so the count fits a DWORD: 2.5 GiB goes out as 1, 1 and 0.5.
    const DWORD piece = DWORD(std::min<size_t>(count, size_t(1) << 30));
    DWORD written = 0;
    // A success that wrote nothing counts as a failure, or the loop would never end.
    if (!WriteFile(file, bytes, piece, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

// Writes and closes; the close is where a full disk may first show.
bool writeAndClose(HANDLE file, const uint8_t* bytes, size_t count) {
  const bool written = writeAll(file, bytes, count);
  // Closed even after a failed write, or the handle would leak and the temporary file could not be
  // deleted.
  const bool closed = CloseHandle(file) != FALSE;
  return written && closed;
}

enum class Existing { kNone, kRegular, kDevice, kLocked };

// OPEN_EXISTING keeps the probe from creating or emptying anything.
Existing existingTarget(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A missing folder also counts as kNone; creating the temporary file there then fails and
    // gives kCouldNotOpen. Other errors, such as a read-only file, give kLocked.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Existing::kNone : Existing::kLocked;
  }
  const bool device = GetFileType(file) == FILE_TYPE_CHAR;
  CloseHandle(file);
  return device ? Existing::kDevice : Existing::kRegular;
}

FileOutcome writeDevice(const std::string& path, const uint8_t* bytes, size_t count) {
  HANDLE device = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (device == INVALID_HANDLE_VALUE) return FileOutcome::kCouldNotOpen;
  return writeAndClose(device, bytes, count) ? FileOutcome::kWritten : FileOutcome::kCouldNotWrite;
}

}  // namespace

FileOutcome writeWholeFile(const std::string& path, const uint8_t* bytes, size_t count) {
  switch (existingTarget(path)) {
    case Existing::kLocked:
      return FileOutcome::kCouldNotOpen;
    case Existing::kDevice:
      return writeDevice(path, bytes, count);
    case Existing::kNone:
    case Existing::kRegular:
      break;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes), count);
  switch (files::saveWholeFile(path, text)) {
    case files::SaveOutcome::kSaved:
      return FileOutcome::kWritten;
    case files::SaveOutcome::kReadOnly:
    case files::SaveOutcome::kCouldNotCreate:
      return FileOutcome::kCouldNotOpen;
    case files::SaveOutcome::kCouldNotWrite:
    case files::SaveOutcome::kCouldNotReplace:
      return FileOutcome::kCouldNotWrite;
  }
  return FileOutcome::kCouldNotWrite;
}

}  // namespace zede::downloaders
