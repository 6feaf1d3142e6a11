#pragma once
// What the module page shows of a module and stores back into it: its
// fields as the page's controls hold them, the environment block as lines,
// the output formats the page offers, and the page's Add and Remove.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "module_entry.h"

namespace zede::wren {

// A format the compiler's output may have: a loaded converter that reads it.
struct OutputFormatChoice {
  std::string name;
  int32_t format;
};

// A loaded converter as the page sees it (its caps' format and flags).
struct LoadedConverter {
  std::string name;
  int32_t format;
  int32_t flags;
};

// The converters that read their format (ConvertFrom), in load order: what
// a compiler's output may be handed to.
std::vector<OutputFormatChoice> outputFormatChoices(const std::vector<LoadedConverter>& converters);

// The fields of the page, as texts where the page has edit fields.
struct ModuleFields {
  std::string name;
  std::string objectName;
  std::string otherNames;
  std::string errorPatterns;
  std::string commandLine;
  std::string environment;  // one string per line, CR LF between them
  int outputFormat = -1;    // index into the page's format choices, -1 none
  int errorFormat = 0;
  bool simple = false;
};

// The block's strings as lines, CR LF between them.
std::string environmentLines(const EnvironmentBlock& block);
// Every non-empty line one string, carriage returns dropped; an empty text
// gives no block. An empty line cannot be kept: an empty string ends a block.
EnvironmentBlock environmentFromLines(std::string_view text);

ModuleFields showModule(const ModuleEntry& module, const std::vector<OutputFormatChoice>& formats);
// Texts longer than their fields are cut; with no format chosen the
// module's objectFormat becomes -1.
void storeModule(const ModuleFields& fields, const std::vector<OutputFormatChoice>& formats, ModuleEntry& module);

// Appends "Untitled" (all else empty and 0, so scripted); its index, or -1
// when the table is full.
int addModule(ModuleTable& table);
// Removes the record; the index of the record shown next (the first), -1
// when none is left or the index names no record.
int removeModule(ModuleTable& table, int index);

}  // namespace zede::wren
