/*
 * Works out names from their text alone, without looking at the disk.
 */
#include "file_names.h"

namespace zede::wren {

std::string handOverName(const std::string& commandLine) {
  if (commandLine.empty() || commandLine[0] != '"') return commandLine;
  std::string name = commandLine.substr(1);
  // Without a closing quote, the rest of the line is the name.
  size_t quote = name.find('"');
  return quote == std::string::npos ? name : name.substr(0, quote);
}

std::string withDefaultExtension(const std::string& name) {
  // The colon counts as a separator too, so in "C:prog" the last component starts after the drive.
  size_t last = name.find_last_of("\\/:");
  size_t base = last == std::string::npos ? 0 : last + 1;
  if (name.find('.', base) != std::string::npos) return name;
  return name + ".asm";
}

bool isUntitledName(const std::string& name) { return name.rfind("Untitled", 0) == 0; }

}  // namespace zede::wren
