#pragma once
// How writing a download's file ended, and what the user is told of it.
#include <string>

#include "user_messages.h"

namespace zede::downloaders {

enum class FileOutcome {
  kWritten,
  kCouldNotOpen,   // the file or its folder cannot be opened for writing
  kCouldNotWrite,  // a write, the close or the final move failed
};

// True for a written file; otherwise tells "Could not open <path>" or
// "Could not write <path>" under `caption` and returns false.
inline bool writtenOrTold(FileOutcome outcome, const std::string& path, plugin::UserMessages& messages,
                          const char* caption) {
  switch (outcome) {
    case FileOutcome::kWritten:
      return true;
    case FileOutcome::kCouldNotOpen:
      messages.tell("Could not open " + path, caption);
      return false;
    case FileOutcome::kCouldNotWrite:
      messages.tell("Could not write " + path, caption);
      return false;
  }
  return false;
}

}  // namespace zede::downloaders
