#pragma once
#include <optional>
#include <string>

namespace tarn {

// Ends the run with a fatal message. The message names the file concerned,
// or the last file the run opened where none is given.
struct FatalStop {
  int code;
  std::optional<std::string> fileName = std::nullopt;
};

}  // namespace tarn
