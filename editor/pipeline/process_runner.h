#pragma once
// How the build starts other programs: in the work directory, either
// waiting for them (and abandoning them when the build is cancelled) or
// leaving them to run on their own.
#include <string>

namespace zede::wren {

constexpr int kRunCaptureFailed = -1;  // the capture file could not be created
constexpr int kRunStartFailed = -2;    // the program could not be started
constexpr int kRunCancelled = -3;      // the build was cancelled while it ran

// The file in the work directory that holds the last captured output.
constexpr char kCaptureFileName[] = "_execout.txt";

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs commandLine and waits for it. environment is a block of
  // zero-terminated strings ended by an empty one, or null for the editor's
  // own. With capturePath the program's standard output and error go to the
  // capture file, whose full path is stored there; without it the program
  // gets no standard handles. 0 when the program ran to its end (its exit
  // code is not looked at), otherwise one of the codes above.
  virtual int runCaptured(const std::string& commandLine, const char* environment, std::string* capturePath) = 0;

  // Starts commandLine in a console of its own and returns at once: 0, or
  // kRunStartFailed.
  virtual int runDetached(const std::string& commandLine, const char* environment) = 0;
};

}  // namespace zede::wren
