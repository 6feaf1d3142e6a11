#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "file_replace.h"

namespace zede::wren {

bool replaceFile(const std::string& from, const std::string& to) {
  // The saved file keeps the permissions of the one it replaces.
  struct stat original;
  if (::stat(to.c_str(), &original) == 0) ::chmod(from.c_str(), original.st_mode & 07777);
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool syncFile(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

}  // namespace zede::wren
