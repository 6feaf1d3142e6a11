#pragma once
// The File menu's four recent files, most recent first.
#include <array>
#include <string>

namespace zede::wren {

using RecentFiles = std::array<std::string, 4>;

// Puts the name first: a name already listed (exact spelling) moves up,
// any other pushes the last entry out. False when nothing changed.
bool addRecentFile(RecentFiles& files, const std::string& name);

// The menu item of entry n (1 to 4): "&1 C:\src\prog.asm".
std::string recentMenuText(int n, const std::string& name);

// The command of entry n (1 to 4).
constexpr unsigned kRecentFileCommand = 40013;
constexpr unsigned recentFileCommand(int n) { return kRecentFileCommand + static_cast<unsigned>(n); }

}  // namespace zede::wren
