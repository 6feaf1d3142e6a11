/*
 * Turns the text of a module file into a table of records and back, and loads or saves it under
 * the installation folder. In readModules a header line opens a record, and the lines after it go
 * to readKey, which finds the key in kKeys and lets that entry's reader fill the record. ENV and
 * ERR lines add up in the order read. Writing leaves out empty texts and zero formats, which a new
 * record already holds when the file is read again.
 */
#include "module_file.h"

#include <cstdlib>
#include <string>

#include "fixed_text.h"
#include "text_file.h"

namespace zede::wren {

namespace {

// Text that starts with no number gives 0. The copy supplies the terminator strtol needs, and the
// limits matter where long is wider than 32 bits: "3000000000" becomes 2147483647.
int32_t decimal(std::string_view value) {
  std::string digits(value.substr(0, 16));
  long number = std::strtol(digits.c_str(), nullptr, 10);
  if (number > INT32_MAX) return INT32_MAX;
  if (number < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(number);
}

using KeyReader = void (*)(ModuleEntry&, std::string_view);

struct Key {
  const char* name;
  KeyReader read;
};

const Key kKeys[] = {
    {"CMDLINE", [](ModuleEntry& e, std::string_view v) { copyText(e.commandLine, v); }},
    {"OBJECTNAME", [](ModuleEntry& e, std::string_view v) { copyText(e.objectName, v); }},
    {"OTHERNAMES", [](ModuleEntry& e, std::string_view v) { copyText(e.otherNames, v); }},
    {"OBJECTFORMAT", [](ModuleEntry& e, std::string_view v) { e.objectFormat = decimal(v); }},
    {"ERRORFORMAT", [](ModuleEntry& e, std::string_view v) { e.errorFormat = decimal(v); }},
    {"SIMPLE", [](ModuleEntry& e, std::string_view v) { e.simple = decimal(v) != 0; }},
    {"ENV", [](ModuleEntry& e, std::string_view v) { e.environment.append(v); }},
    {"ERR", [](ModuleEntry& e, std::string_view v) { e.appendErrorPattern(v); }},
};

void readKey(ModuleEntry& entry, std::string_view line) {
  // Only the first "=" splits, so "ENV=PATH=C:\bin" gives the key ENV and the value "PATH=C:\bin".
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = line.substr(0, equals);
  std::string_view value = line.substr(equals + 1);
  // An empty value changes nothing: "SIMPLE=" keeps the 1 set at the section's header.
  if (value.empty()) return;
  for (const Key& k : kKeys) {
    if (key == k.name) {
      k.read(entry, value);
      return;
    }
  }
}

void appendLine(std::string& text, const char* key, std::string_view value) {
  text.append(key).append("=").append(value).append("\n");
}

}  // namespace

ModuleTable readModules(std::string_view text) {
  ModuleTable table;
  // Points into the table, whose growth may move the records, so it is set anew right after each
  // emplace_back.
  ModuleEntry* section = nullptr;
  bool ended = false;
  forEachLine(text, [&](std::string_view raw) {
    std::string_view line = withoutLineEnd(raw);
    if (ended) return;
    if (!line.empty() && line[0] == '[') {
      std::string_view name = line.substr(1);
      // A name is text: it ends at "]" or at a NUL byte, whichever is first.
      name = name.substr(0, name.find_first_of(std::string_view("]\0", 2)));
      // The table ends at the first record without a name, and has room for
      // no more than its limit; what follows is not read.
      if (name.empty() || table.size() == kMaxModules) {
        ended = true;
        return;
      }
      section = &table.emplace_back();
      copyText(section->name, name);
      section->simple = 1;
    } else if (section) {
      readKey(*section, line);
    }
  });
  return table;
}

std::string writeModules(const ModuleTable& table) {
  std::string text;
  for (const ModuleEntry& e : table) {
    text.append("[").append(e.name).append("]\n");
    if (e.commandLine[0]) appendLine(text, "CMDLINE", e.commandLine);
    if (e.objectName[0]) appendLine(text, "OBJECTNAME", e.objectName);
    if (e.objectFormat) appendLine(text, "OBJECTFORMAT", std::to_string(e.objectFormat));
    if (e.errorFormat) appendLine(text, "ERRORFORMAT", std::to_string(e.errorFormat));
    if (e.otherNames[0]) appendLine(text, "OTHERNAMES", e.otherNames);
    // Written even when 0, because a section without this line is read back as simple.
    appendLine(text, "SIMPLE", std::to_string(e.simple));
    for (const std::string& entry : e.environment.strings()) appendLine(text, "ENV", entry);
    for (const std::string& pattern : e.errorPatternLines()) appendLine(text, "ERR", pattern);
    text.append("\n");
  }
  return text;
}

std::string moduleFilePath(const std::string& installation, std::string_view key) {
  std::string path = installation;
  path.append(1, kPathSeparator).append("Modules").append(1, kPathSeparator).append(key).append(".ini");
  return path;
}

void loadModules(ModuleTable& table, const std::string& installation, std::string_view key) {
  table.clear();
  std::string text;
  // The default record is only for a file that cannot be read; a readable one without sections
  // leaves the table empty.
  if (!readTextFile(moduleFilePath(installation, key), text)) {
    table.push_back(defaultModule());
    return;
  }
  table = readModules(text);
}

bool saveModules(const ModuleTable& table, const std::string& installation, std::string_view key) {
  return writeTextFile(moduleFilePath(installation, key), writeModules(table));
}

}  // namespace zede::wren
