// wrensim: the instruction-set simulator on the console.
#include <atomic>
#include <csignal>
#include <iostream>

#include "wrensim_run.h"

namespace {

// A signal handler can reach nothing else: the one flag the run polls.
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) { interrupted.store(true); }

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::signal(SIGINT, onInterrupt);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = zede::wrensim::runWrensim(args, std::cout, std::cerr, &interrupted);
  std::cout.flush();
  return status;
}
