/*
 * Whole files go to and from strings: reading takes the bytes unchanged in binary mode, writing
 * reports success only for kSaved.
 */
#include "text_file.h"

#include <cstdio>

#include "safe_save.h"

namespace zede::wren {

bool readTextFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string read;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) read.append(buffer, got);
  bool ok = !std::ferror(file);
  std::fclose(file);
  // The caller's string is replaced only after an error-free read, so it keeps its content
  // otherwise.
  if (ok) text = std::move(read);
  return ok;
}

bool writeTextFile(const std::string& path, std::string_view text) {
  return files::saveWholeFile(path, text) == files::SaveOutcome::kSaved;
}

}  // namespace zede::wren
