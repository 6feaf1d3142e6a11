#pragma once
// The build's progress on a console: each phase on a line of its own, the
// details indented under it and a bar of the steps done; Ctrl+C sets the
// cancel event as the dialog's Cancel does.
#include <windows.h>

#include "build_run.h"

namespace zede::wren {

class ConsoleProgress : public BuildProgress {
 public:
  // showTimes: each phase line starts with the seconds since the build began.
  ConsoleProgress(HANDLE cancelEvent, bool showTimes)
      : cancelEvent_(cancelEvent), showTimes_(showTimes), start_(GetTickCount64()) {}

  void setPhase(const char* text) override;
  void setDetail(int line, const std::string& text) override;
  void setRange(int steps) override { steps_ = steps; }
  void advance() override;
  bool cancelled() override { return WaitForSingleObject(cancelEvent_, 0) == WAIT_OBJECT_0; }
  // Nobody is asked: the question is printed and answered with its
  // default, OK, as every box of a console build is.
  bool confirmDownload() override;

 private:
  HANDLE cancelEvent_;
  bool showTimes_;
  ULONGLONG start_;
  int steps_ = 0;
  int done_ = 0;
};

}  // namespace zede::wren
