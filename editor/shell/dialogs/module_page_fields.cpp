/*
 * Converts between a module table entry and the plain fields a dialog page edits. showModule fills
 * the fields and storeModule writes them back; both need the same list from outputFormatChoices,
 * because the chosen format is held as an index into it.
 */
#include "module_page_fields.h"

#include <algorithm>

#include "data_block.h"
#include "fixed_text.h"

namespace zede::wren {

std::vector<OutputFormatChoice> outputFormatChoices(const std::vector<LoadedConverter>& converters) {
  std::vector<OutputFormatChoice> choices;
  // Converters without the read capability are skipped, so an index into the result is not an
  // index into converters.
  for (const LoadedConverter& converter : converters)
    if (converter.flags & plugin::kCapsRead) choices.push_back({converter.name, converter.format});
  return choices;
}

std::string environmentLines(const EnvironmentBlock& block) {
  std::string text;
  for (const std::string& entry : block.strings()) {
    if (!text.empty()) text += "\r\n";
    text += entry;
  }
  return text;
}

EnvironmentBlock environmentFromLines(std::string_view text) {
  EnvironmentBlock block;
  while (!text.empty()) {
    // Without a further line feed, end is npos and substr takes the rest as the last line.
    // "A=1\r\n\r\nB=2" gives the entries "A=1" and "B=2", as blank lines are dropped.
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (!line.empty()) block.append(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return block;
}

ModuleFields showModule(const ModuleEntry& module, const std::vector<OutputFormatChoice>& formats) {
  ModuleFields fields;
  fields.name = module.name;
  fields.objectName = module.objectName;
  fields.otherNames = module.otherNames;
  fields.errorPatterns = module.errorPatterns;
  fields.commandLine = module.commandLine;
  fields.environment = environmentLines(module.environment);
  // The first match wins and ends the loop, which runs only while outputFormat is still negative.
  for (size_t i = 0; i < formats.size() && fields.outputFormat < 0; ++i)
    if (formats[i].format == module.objectFormat) fields.outputFormat = static_cast<int>(i);
  fields.errorFormat = module.errorFormat;
  fields.simple = module.simple != 0;
  return fields;
}

void storeModule(const ModuleFields& fields, const std::vector<OutputFormatChoice>& formats, ModuleEntry& module) {
  copyText(module.name, fields.name);
  copyText(module.objectName, fields.objectName);
  copyText(module.otherNames, fields.otherNames);
  copyText(module.errorPatterns, fields.errorPatterns);
  copyText(module.commandLine, fields.commandLine);
  module.environment = environmentFromLines(fields.environment);
  // A negative or too large index counts as no choice and is stored as -1.
  const bool chosen = fields.outputFormat >= 0 && fields.outputFormat < static_cast<int>(formats.size());
  module.objectFormat = chosen ? formats[fields.outputFormat].format : -1;
  module.errorFormat = fields.errorFormat;
  module.simple = fields.simple ? 1 : 0;
}

int addModule(ModuleTable& table) {
  if (table.size() >= kMaxModules) return -1;
  ModuleEntry& added = table.emplace_back();
  copyText(added.name, "Untitled");
  return static_cast<int>(table.size()) - 1;
}

int removeModule(ModuleTable& table, int index) {
  // An index outside the table removes nothing. Either way the result is 0 while modules remain
  // and -1 when the table is empty.
  if (index < 0 || index >= static_cast<int>(table.size())) return table.empty() ? -1 : 0;
  table.erase(table.begin() + index);
  return table.empty() ? -1 : 0;
}

}  // namespace zede::wren
