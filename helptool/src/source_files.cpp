/*
 * Reads files as lines, from disk through the file_paths helpers or from a map, with splitLines
 * giving both the same line rules.
 */
#include "source_files.h"

#include "file_paths.h"

namespace wrenhelp {

bool DiskSourceFiles::exists(const std::string& path) const { return fileExists(path); }

std::string DiskSourceFiles::identity(const std::string& path) const { return fileIdentity(path); }

bool DiskSourceFiles::readLines(const std::string& path, std::vector<std::string>& lines,
                                std::string& error) const {
  std::string text;
  bool ok = readWholeFile(path, text, error);
  // Split even after a failure, so any text read before it reaches the caller.
  lines = splitLines(text);
  return ok;
}

bool MemorySourceFiles::exists(const std::string& path) const {
  // Unreadable files count as existing, so an include finds them and the read then fails.
  return files_.count(path) != 0 || unreadable_.count(path) != 0;
}

bool MemorySourceFiles::readLines(const std::string& path, std::vector<std::string>& lines,
                                  std::string& error) const {
  auto file = files_.find(path);
  if (file == files_.end()) {
    error = "Cannot open " + path;
    return false;
  }
  lines = splitLines(file->second);
  return true;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\nb" gives a, an empty line and b; a final line end adds no empty line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

}  // namespace wrenhelp
