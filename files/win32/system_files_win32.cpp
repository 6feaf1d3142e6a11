// The safe save's steps on Windows.
#include <windows.h>

#include <algorithm>

#include "safe_save.h"
#include "save_file_system.h"

namespace zede::files {
namespace {

class Win32OutputFile : public OutputFile {
 public:
  explicit Win32OutputFile(HANDLE file) : file_(file) {}
  ~Win32OutputFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  // WriteFile takes a DWORD count and may write less than asked.
  bool write(const char* bytes, size_t count) override {
    while (count > 0) {
      const DWORD piece = static_cast<DWORD>(std::min<size_t>(count, size_t(1) << 30));
      DWORD written = 0;
      if (!WriteFile(file_, bytes, piece, &written, nullptr) || written == 0) return false;
      bytes += written;
      count -= written;
    }
    return true;
  }
  bool close() override {
    const bool flushed = FlushFileBuffers(file_) != FALSE;
    const bool closed = CloseHandle(file_) != FALSE;
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

 private:
  HANDLE file_;
};

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An existing file that no other name shares.
bool hasOneName(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != FALSE;
  CloseHandle(file);
  return known && information.nNumberOfLinks == 1;
}

// Copies the bytes of `from` over those of `to`, in `to`'s own file.
bool copyInto(const std::string& from, const std::string& to) {
  HANDLE source = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return false;
  HANDLE target = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  bool ok = target != INVALID_HANDLE_VALUE;
  char chunk[1 << 16];
  for (DWORD got = 0; ok && ReadFile(source, chunk, sizeof chunk, &got, nullptr) && got > 0;) {
    DWORD written = 0;
    ok = WriteFile(target, chunk, got, &written, nullptr) && written == got;
  }
  if (ok) ok = SetEndOfFile(target) && FlushFileBuffers(target);
  if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
  CloseHandle(source);
  return ok;
}

// Gives the finished file at `to` the old file's own identity back, so
// that it keeps what no Win32 call copies: its security and, under Wine,
// its Unix mode and owner. The old file, under a second name, receives the
// new bytes and then takes the place of the new file, each move in one
// step; the file at `to` is whole throughout. Any failure leaves the new
// file, only without the old identity.
void restoreIdentity(const std::string& to, const std::string& spare) {
  if (!copyInto(to, spare) || !MoveFileExA(spare.c_str(), to.c_str(), kMoveFlags)) DeleteFileA(spare.c_str());
}

// What GetFinalPathNameByHandle puts before a path it returns.
std::string withoutLongPrefix(std::string path) {
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

class Win32FileSystem : public FileSystem {
 public:
  // Windows and Wine alike hand out the name at the end of the links
  // (reparse points; a Unix symbolic link under Wine) for an open handle.
  std::string finalPath(const std::string& path) override {
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    char name[MAX_PATH * 4] = {};
    const DWORD length = GetFinalPathNameByHandleA(file, name, sizeof name, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= sizeof name) return path;
    return withoutLongPrefix(name);
  }

  // The attribute itself, not whether a move over the file fails: Wine
  // moves over a read-only file, and so would a process with backup rights.
  bool isReadOnly(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  std::unique_ptr<OutputFile> createNew(const std::string& path, const std::string&, bool& nameTaken) override {
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
      return nullptr;
    }
    return std::make_unique<Win32OutputFile>(file);
  }

  // A file with other names is not written into: a failure midway would
  // spoil all of them. It gets a new file under the name saved.
  bool replace(const std::string& from, const std::string& to) override {
    std::string spare;
    if (hasOneName(to)) {
      for (size_t attempt = 0; spare.empty(); ++attempt) {
        spare = temporaryName(to, attempt);
        if (CreateHardLinkA(spare.c_str(), to.c_str(), nullptr)) break;
        const bool taken = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS;
        spare.clear();
        if (!taken) break;  // no hard links here (FAT, a share)
      }
    }
    if (!MoveFileExA(from.c_str(), to.c_str(), kMoveFlags)) {
      if (!spare.empty()) DeleteFileA(spare.c_str());
      return false;
    }
    if (!spare.empty()) restoreIdentity(to, spare);
    return true;
  }

  void remove(const std::string& path) override { DeleteFileA(path.c_str()); }

  std::vector<std::string> fileNames(const std::string& directory) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }
};

}  // namespace

FileSystem& systemFiles() {
  static Win32FileSystem files;
  return files;
}

}  // namespace zede::files
