#pragma once
// Where the running program lies, so that it finds the files that come
// with it without a search path.
#include <optional>
#include <string>

namespace tarn {

// The directory of the program file, as a host path; none when the system
// does not tell.
std::optional<std::string> programDirectory();

#ifndef _WIN32
// Where the files that come with the program lie: share/zede beside the
// bin folder of an installation, else the program's own directory (a
// build's out/linux/bin keeps them beside the programs).
std::optional<std::string> installedDataDirectory();
#endif

}  // namespace tarn
