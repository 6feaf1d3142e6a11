#pragma once
// The process runner of a build under Win32: programs start in the work
// directory; a waiting run polls the build's cancel event every 100 ms and
// terminates the program when it is set.
#include <windows.h>

#include <string>

#include "process_runner.h"

namespace zede::wren {

class Win32ProcessRunner : public ProcessRunner {
 public:
  // cancelEvent: the build's automatic-reset cancel event, or null for a
  // run that cannot be cancelled.
  Win32ProcessRunner(std::string workPath, HANDLE cancelEvent);

  int runCaptured(const std::string& commandLine, const char* environment, std::string* capturePath) override;
  int runDetached(const std::string& commandLine, const char* environment) override;

 private:
  bool cancelled() const;

  std::string workPath_;
  HANDLE cancelEvent_;
};

}  // namespace zede::wren
