// The safe save's steps on Windows.
#include <windows.h>

#include <algorithm>

#include "safe_save.h"
#include "save_file_system.h"

namespace zede::files {
namespace {

// Windows' ANSI calls stop at MAX_PATH, and a temporary name is longer than
// the name of its file: every path goes to the wide calls in its long form.
std::wstring longPath(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &text[0], length);
  text.resize(static_cast<size_t>(length) - 1);
  if (text.rfind(L"\\\\?\\", 0) == 0) return text;
  const DWORD needed = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return text;
  std::wstring full(needed, L'\0');
  full.resize(GetFullPathNameW(text.c_str(), needed, &full[0], nullptr));
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string narrow(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &bytes[0], length, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(length) - 1);
  return bytes;
}

HANDLE openFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(longPath(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

bool moveOver(const std::string& from, const std::string& to) {
  return MoveFileExW(longPath(from).c_str(), longPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool deleteFile(const std::string& path) { return DeleteFileW(longPath(path).c_str()) != FALSE; }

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

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An existing file that no other name shares.
bool hasOneName(const std::string& path) {
  HANDLE file = openFile(path, 0, kShareAll, OPEN_EXISTING, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != FALSE;
  CloseHandle(file);
  return known && information.nNumberOfLinks == 1;
}

// Copies the bytes of `from` over those of `to`, in `to`'s own file.
bool copyInto(const std::string& from, const std::string& to) {
  HANDLE source = openFile(from, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (source == INVALID_HANDLE_VALUE) return false;
  HANDLE target = openFile(to, GENERIC_WRITE, 0, OPEN_EXISTING, 0);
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
  if (!copyInto(to, spare) || !moveOver(spare, to)) deleteFile(spare);
}

// What GetFinalPathNameByHandle puts before a path it returns.
std::string withoutLongPrefix(const std::string& path) {
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

class Win32FileSystem : public FileSystem {
 public:
  // Windows and Wine alike hand out the name at the end of the links
  // (reparse points; a Unix symbolic link under Wine) for an open handle.
  std::string finalPath(const std::string& path) override {
    HANDLE file = openFile(path, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring name(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, &name[0], static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= name.size()) return path;
    return withoutLongPrefix(narrow(name.c_str()));
  }

  // The attribute itself, not whether a move over the file fails: Wine
  // moves over a read-only file, and so would a process with backup rights.
  bool isReadOnly(const std::string& path) override {
    const DWORD attributes = GetFileAttributesW(longPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  std::unique_ptr<OutputFile> createNew(const std::string& path, const std::string&, bool& nameTaken) override {
    HANDLE file = openFile(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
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
        if (CreateHardLinkW(longPath(spare).c_str(), longPath(to).c_str(), nullptr)) break;
        const bool taken = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS;
        spare.clear();
        if (!taken) break;  // no hard links here (FAT, a share)
      }
    }
    if (!moveOver(from, to)) {
      if (!spare.empty()) deleteFile(spare);
      return false;
    }
    if (!spare.empty()) restoreIdentity(to, spare);
    return true;
  }

  void remove(const std::string& path) override { deleteFile(path); }

  std::vector<std::string> fileNames(const std::string& directory) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(longPath((directory.empty() ? ".\\" : directory) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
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
