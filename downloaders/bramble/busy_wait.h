#pragma once
// Waits of the programming protocol. They hold the calling thread busy
// rather than putting it to sleep: a sleep lasts at least a scheduler tick,
// a thousand times the 10 microseconds of a clock half-period.
#include <chrono>

namespace zede::downloaders {

constexpr std::chrono::microseconds kShortWait{10};
constexpr std::chrono::microseconds kMediumWait{1000};
constexpr std::chrono::microseconds kLongWait{10000};

class BusyWait {
 public:
  virtual ~BusyWait() = default;
  virtual void wait(std::chrono::microseconds time) = 0;
};

// On the high-resolution counter (the performance counter under Windows).
class SteadyBusyWait : public BusyWait {
 public:
  void wait(std::chrono::microseconds time) override {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start <= time) {
    }
  }
};

}  // namespace zede::downloaders
