#pragma once
// File names as the sources write them (DOS style, with backslashes) on the
// host, and whole-file reads and writes with their failures as messages.
#include <string>

namespace wrenhelp {

// The directory part of a path (up to, not including, its last separator);
// empty when it has none.
std::string directoryOf(const std::string& path);
std::string joinPath(const std::string& directory, const std::string& name);
// A name written with backslashes, usable on this host.
std::string hostName(const std::string& name);

bool fileExists(const std::string& path);
// On a case-sensitive host, a name that does not exist exactly is matched
// regardless of letter case, directory by directory, as the sources come
// from a system where case does not matter. The host path of the file
// found, or empty.
std::string fileIgnoringCase(const std::string& path);
// One name per file, whatever path led to it, to tell when a file is
// already being read.
std::string fileIdentity(const std::string& path);

bool readWholeFile(const std::string& path, std::string& text, std::string& error);
// Creates or truncates the file and writes the bytes as they are.
bool writeWholeFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace wrenhelp
