#pragma once
// Whole text files of the build pipeline, read and written in one piece so
// that a failed write is seen and reported.
#include <string>
#include <string_view>

namespace zede::wren {

bool readTextFile(const std::string& path, std::string& text);
// The file appears complete or not at all (the safe save), so a failing
// disk keeps the old one; a read-only file is refused.
bool writeTextFile(const std::string& path, std::string_view text);

// Calls visit(line) for every line of text, without its LF (a CR stays).
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    visit(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace zede::wren
