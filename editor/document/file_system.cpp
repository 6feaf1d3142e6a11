/*
 * Reads a file in binary blocks of 64 KiB onto the end of the caller's string; bytes read before a
 * failure stay there.
 */
#include "file_system.h"

#include <cstdio>

namespace zede::wren {

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // fread returns 0 both at the end of the file and on an error, so only ferror tells them apart.
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace zede::wren
