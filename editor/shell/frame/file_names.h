#pragma once
// The file names the frame is handed: from the command line of a start (its
// own or a second editor's) and from the File menu.
#include <string>

namespace zede::wren {

// A command line's file name: a leading double quote is dropped and the
// name ends at the next one; text without a leading quote stands as it is.
std::string handOverName(const std::string& commandLine);

// A file name with no extension opens as an assembler source: "readme"
// opens readme.asm. Only the last component counts, so a dot in a folder
// name does not pass for an extension.
std::string withDefaultExtension(const std::string& name);

// "Untitled" and every other name that starts with it.
bool isUntitledName(const std::string& name);

}  // namespace zede::wren
