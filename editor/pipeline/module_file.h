#pragma once
// The module files "Modules\LangAsm.ini" and "Modules\LangC.ini": one
// section per module, keys CMDLINE, OBJECTNAME, OTHERNAMES, OBJECTFORMAT,
// ERRORFORMAT, SIMPLE, and ENV and ERR once per string or pattern.
#include <string>
#include <string_view>

#include "module_entry.h"

namespace zede::wren {

ModuleTable readModules(std::string_view text);
std::string writeModules(const ModuleTable& table);

// "<installation>\Modules\<key>.ini"
std::string moduleFilePath(const std::string& installation, std::string_view key);

// Empties the table and reads the key's file into it; a missing file gives
// the single default record.
void loadModules(ModuleTable& table, const std::string& installation, std::string_view key);
// false when the file cannot be written whole; the old file is then kept.
bool saveModules(const ModuleTable& table, const std::string& installation, std::string_view key);

}  // namespace zede::wren
