/*
 * Makes a uniquely named directory in the temporary folder and clears it away when the object is
 * destroyed. Paths from file() are usable only after create() has succeeded, as path_ stays empty
 * until then. writeWholeFile works on any path and deletes a file it could not complete.
 */
#include "work_directory.h"

#include <windows.h>

namespace zede::converters {

WorkDirectory::~WorkDirectory() {
  // With an empty path_, the pattern below would be "\*", the root of the current drive.
  if (path_.empty()) return;
  // The tools may leave more than the files we named (maps, logs).
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(file("*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(file(found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    // An open search handle would keep the directory from being removed.
    FindClose(search);
  }
  RemoveDirectoryA(path_.c_str());
}

bool WorkDirectory::create(const char* prefix, std::string& error) {
  char folder[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length > MAX_PATH || !GetTempFileNameA(folder, prefix, 0, name)) {
    error = "no temporary file name";
    return false;
  }
  // The unique name came as an empty file; the directory takes its place.
  DeleteFileA(name);
  if (!CreateDirectoryA(name, nullptr)) {
    error = std::string("cannot create the directory ") + name;
    return false;
  }
  path_ = name;
  return true;
}

bool writeWholeFile(const std::string& path, const void* bytes, size_t size, std::string& error) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot create " + path;
    return false;
  }
  DWORD written = 0;
  // WriteFile counts in 32 bits: without the size test, 0x100000005 bytes would be cut to 5.
  bool ok = size <= MAXDWORD && WriteFile(file, bytes, DWORD(size), &written, nullptr) && written == size;
  // CloseHandle comes first so that it runs even after a failed write.
  ok = CloseHandle(file) && ok;
  if (!ok) {
    error = "cannot write " + path;
    DeleteFileA(path.c_str());
  }
  return ok;
}

}  // namespace zede::converters
