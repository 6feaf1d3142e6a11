#pragma once
// .APC: eight location counters, one of them in use; the others keep
// where they stood.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarn {

class LocationCounters {
 public:
  void reset() {
    saved_.fill(0);
    current_ = 0;
  }
  // Leaves the counter in use at `location` and returns where counter
  // `slot` (0-7) stands.
  uint32_t switchTo(int slot, uint32_t location) {
    saved_[static_cast<std::size_t>(current_)] = location;
    current_ = slot;
    return saved_[static_cast<std::size_t>(current_)];
  }

 private:
  std::array<uint32_t, 8> saved_{};
  int current_ = 0;
};

}  // namespace tarn
