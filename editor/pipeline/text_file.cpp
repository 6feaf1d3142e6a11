/*
 * Reads into a local string first, so a failed read leaves the caller's text alone, and reports a
 * write as done only on kSaved.
 */
#include "text_file.h"

#include "safe_save.h"
#include "whole_file.h"

namespace zede::wren {

bool readTextFile(const std::string& path, std::string& text) {
  std::string read;
  std::string unreadable;
  if (!files::readWholeFile(path, read, unreadable)) return false;
  text = std::move(read);
  return true;
}

bool writeTextFile(const std::string& path, std::string_view text) {
  return files::saveWholeFile(path, text) == files::SaveOutcome::kSaved;
}

}  // namespace zede::wren
