#pragma once
// Where the running program lies, so that it finds the files that come
// with it without a search path.
#include <optional>
#include <string>

namespace tarn {

// The directory of the program file, as a host path; none when the system
// does not tell.
std::optional<std::string> programDirectory();

}  // namespace tarn
