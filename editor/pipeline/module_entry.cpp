/*
 * Holds the data side of a module: its environment block, its error pattern text and the choice of
 * a module by name. The block is a run of zero-terminated strings closed by one extra zero, which
 * append keeps true and strings relies on to stop. Patterns are kept as one text with line ends
 * and split again on demand.
 */
#include "module_entry.h"

#include "fixed_text.h"

namespace zede::wren {

const char* const kErrorFormatNames[5] = {"Unknown", "Tarn", "Motorola Freeware", "GNU gcc", "Microsoft C"};

bool EnvironmentBlock::append(std::string_view entry) {
  // An entry is cut at its first zero byte, which would otherwise split it in two. "A=1" in an
  // empty block needs 3 + 2 = 5 bytes; "B=2" after it needs 5 + 3 + 1 = 9, as it replaces the old
  // closing zero.
  entry = entry.substr(0, entry.find('\0'));
  // The block ends with one more terminator than it has strings.
  size_t needed = bytes_.size() + entry.size() + (bytes_.empty() ? 2 : 1);
  if (needed > kCapacity) return false;
  if (!bytes_.empty()) bytes_.pop_back();
  bytes_.insert(bytes_.end(), entry.begin(), entry.end());
  bytes_.push_back('\0');
  bytes_.push_back('\0');
  return true;
}

std::vector<std::string> EnvironmentBlock::strings() const {
  std::vector<std::string> result;
  for (size_t at = 0; at < bytes_.size() && bytes_[at] != '\0';) {
    std::string entry(&bytes_[at]);
    at += entry.size() + 1;
    result.push_back(std::move(entry));
  }
  return result;
}

void ModuleEntry::appendErrorPattern(std::string_view pattern) {
  std::string patterns = errorPatterns;
  patterns.append(pattern).append("\r\n");
  copyText(errorPatterns, patterns);
}

std::vector<std::string> ModuleEntry::errorPatternLines() const {
  std::vector<std::string> lines;
  std::string_view rest = errorPatterns;
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    // CR and LF each end a line, so every CRLF leaves an empty piece that is dropped here.
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

ModuleEntry defaultModule() {
  ModuleEntry entry;
  copyText(entry.name, "DEFAULT");
  entry.simple = 1;
  copyText(entry.commandLine, "$(wrenpath)\\exe\\exefile.exe $(srcfile).$(srcext)");
  copyText(entry.objectName, "$(srcfile).out");
  return entry;
}

const ModuleEntry* selectModule(const ModuleTable& table, std::string_view name) {
  for (const ModuleEntry& entry : table) {
    if (equalFolded(entry.name, name)) return &entry;
  }
  // An unknown name falls back to the last module, so null means an empty table. The pointer leads
  // into the table itself.
  return table.empty() ? nullptr : &table.back();
}

}  // namespace zede::wren
