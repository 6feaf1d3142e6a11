#pragma once
// scripts.ini: the build scripts as a text file of sections, one per script,
// each ended by an empty line.
#include <string>
#include <string_view>

#include "build_script.h"

namespace zede::wren {

ScriptList::Scripts readScripts(std::string_view text);
std::string writeScripts(const ScriptList::Scripts& scripts);

// false when the file cannot be opened; the list is then left as it was.
bool loadScripts(const std::string& path, ScriptList& list);
// false when the file cannot be created or not written whole.
bool saveScripts(const std::string& path, const ScriptList& list);

}  // namespace zede::wren
