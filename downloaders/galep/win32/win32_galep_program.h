#pragma once
// The Galep program as a Win32 process: minimised without activation, no
// standard handles, started in the Galep folder.
#include <windows.h>

#include "galep_download.h"

namespace zede::downloaders {

class Win32GalepProgram : public GalepProgram {
 public:
  ~Win32GalepProgram() override { release(); }
  bool start(const std::string& commandLine, const std::string& workingDirectory) override;
  bool waitFor(uint32_t milliseconds) override;
  void terminate() override;
  void release() override;

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace zede::downloaders
