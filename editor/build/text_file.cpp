/*
 * Moves whole files in binary mode, so every byte, CR included, passes unchanged. Both functions
 * report failure by returning false.
 */
#include "text_file.h"

#include <cstdio>

namespace zede::wren {

bool readTextFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string read;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) read.append(buffer, got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart. The
  // caller's text is replaced only after a complete read.
  bool ok = !std::ferror(file);
  std::fclose(file);
  if (ok) text = std::move(read);
  return ok;
}

bool writeTextFile(const std::string& path, std::string_view text) {
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes the last buffered bytes and can fail as well. fclose stands first so that it
  // runs even after a short write.
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The C library of Windows renames onto no existing file.
    std::remove(path.c_str());
    ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace zede::wren
