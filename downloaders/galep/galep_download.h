#pragma once
// The Galep III download as a sequence over the files it writes and the
// program it starts: data file, script.gsl, galep3.exe, and the question
// after every time slice the program runs on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "user_messages.h"
#include "file_outcome.h"

namespace zede::downloaders {

// The Galep program as a process (the Win32 process functions, or a test's
// simulation).
class GalepProgram {
 public:
  virtual ~GalepProgram() = default;
  virtual bool start(const std::string& commandLine, const std::string& workingDirectory) = 0;
  // True once the program has ended, false when the time ran out first.
  virtual bool waitFor(uint32_t milliseconds) = 0;
  virtual void terminate() = 0;
  // Lets go of the process; called once after a successful start.
  virtual void release() = 0;
};

// Writes a whole file (complete or not at all).
using FileWriter = FileOutcome (*)(const std::string& path, const uint8_t* bytes, size_t count);

// How long the program runs before the user is asked whether to kill it.
constexpr uint32_t kGalepTimeSlice = 300000;

bool galepDownload(const std::string& settings, const uint8_t* bytes, size_t count, GalepProgram& program,
                   plugin::UserMessages& messages, FileWriter writeFile, uint32_t timeSlice = kGalepTimeSlice);

}  // namespace zede::downloaders
