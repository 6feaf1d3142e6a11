/*
 * Prints a build's phases, details and step bar as plain lines, flushing each so that a reader on
 * a pipe sees it at once.
 */
#include "console_progress.h"

#include <cstdio>
#include <string>

namespace zede::wren {

namespace {
constexpr int kBarWidth = 30;
}

void ConsoleProgress::setPhase(const char* text) {
  if (showTimes_) std::printf("[%8.3f s] ", static_cast<double>(GetTickCount64() - start_) / 1000.0);
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void ConsoleProgress::setDetail(int, const std::string& text) {
  if (text.empty()) return;
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

void ConsoleProgress::advance() {
  ++done_;
  // Step 3 of 10 fills 3 * 30 / 10 = 9 places. The cap keeps kBarWidth - filled from going
  // negative when more steps come than setRange announced.
  int filled = steps_ > 0 ? done_ * kBarWidth / steps_ : kBarWidth;
  if (filled > kBarWidth) filled = kBarWidth;
  std::printf("[%s%s] %d/%d\n", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '.').c_str(),
              done_, steps_);
  std::fflush(stdout);
}

bool ConsoleProgress::confirmDownload() {
  std::printf("Download: Press OK to start download, Cancel to quit\n");
  std::fflush(stdout);
  return true;
}

}  // namespace zede::wren
