#pragma once
// .RANGE: the bounds that data of each size is checked against, once a
// .RANGE has switched the checks on.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarn {

class DataRanges {
 public:
  // Index of the bounds of data items of `bytes` bytes (1, 2 or 4).
  static std::size_t of(int bytes) { return bytes == 1 ? 0 : bytes == 2 ? 1 : 2; }

  void reset() {
    checked_ = false;
    minimum_ = {-256, -65536, INT32_MIN};
    maximum_ = {255, 65535, INT32_MAX};
  }
  void set(int bytes, int32_t minimum, int32_t maximum) {
    minimum_[of(bytes)] = minimum;
    maximum_[of(bytes)] = maximum;
    checked_ = true;
  }
  bool checked() const { return checked_; }
  bool outside(int bytes, int32_t v) const {
    return checked_ && (v < minimum_[of(bytes)] || v > maximum_[of(bytes)]);
  }

 private:
  bool checked_ = false;
  std::array<int32_t, 3> minimum_{}, maximum_{};
};

}  // namespace tarn
