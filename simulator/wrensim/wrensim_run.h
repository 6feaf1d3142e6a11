#pragma once
// wrensim as a function of its arguments and streams, so that the program
// and its tests run the same code.
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace zede::wrensim {

enum ExitStatus : int {
  kStopReached = 0,
  kProgramFaulted = 1,
  kUsageOrFile = 2,
  kInterrupted = 130,  // as a shell reports a program ended by Ctrl+C
};

// `interrupt`, set from a Ctrl+C handler, ends the run with its state so far.
int runWrensim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::atomic<bool>* interrupt);

}  // namespace zede::wrensim
