/*
 * Opens the first candidate path that can be read and hands its name back to the caller.
 */
#include "file_search.h"

#include "host_files.h"

namespace tarn {

std::unique_ptr<InputFile> FileSearch::auxiliary(std::string& name, bool comesWithProgram) {
  const std::optional<std::string> programDir = comesWithProgram ? programDir_ : std::nullopt;
  for (const std::string& candidate : auxiliaryCandidates(name, options_.auxSearchPath, options_.envSearchPath, programDir)) {
    // Noted before the attempt, so that a failure also leaves a name for the fatal message.
    lastFileName_ = candidate;
    if (std::unique_ptr<InputFile> f = files_.openInput(candidate)) {
      name = candidate;
      return f;
    }
  }
  // When every candidate failed, the message shows the name as requested, not the last directory
  // tried.
  lastFileName_ = name;
  return nullptr;
}

std::unique_ptr<InputFile> FileSearch::include(const std::string& name, std::string& path) {
  for (const std::string& candidate : includeCandidates(name, options_.includeSearchPath)) {
    lastFileName_ = candidate;
    if (std::unique_ptr<InputFile> f = files_.openInput(candidate)) {
      path = candidate;
      return f;
    }
  }
  return nullptr;
}

}  // namespace tarn
