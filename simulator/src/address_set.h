#pragma once
// The addresses a run stops at (its until-address and breakpoints), asked
// about after every instruction: a bit per address over the 64 Ki addresses
// every chip's PC stays within, a sorted list past them for what the user
// may type but no PC reaches, nothing to ask when there is none.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zede::sim {

class AddressSet {
 public:
  AddressSet() = default;
  explicit AddressSet(const std::vector<uint32_t>& addresses) {
    for (uint32_t address : addresses) {
      if (address < kBitmapAddresses) {
        if (bits_.empty()) bits_.assign(kBitmapAddresses / 64, 0);
        bits_[address / 64] |= uint64_t(1) << (address % 64);
      } else {
        far_.push_back(address);
      }
    }
    std::sort(far_.begin(), far_.end());
    bitmapEnd_ = bits_.empty() ? 0 : kBitmapAddresses;
  }

  bool empty() const { return bits_.empty() && far_.empty(); }
  bool contains(uint32_t address) const {
    if (address < bitmapEnd_) return (bits_[address / 64] >> (address % 64)) & 1;
    return !far_.empty() && std::binary_search(far_.begin(), far_.end(), address);
  }

 private:
  static constexpr uint32_t kBitmapAddresses = 0x10000;
  std::vector<uint64_t> bits_;
  uint32_t bitmapEnd_ = 0;
  std::vector<uint32_t> far_;
};

}  // namespace zede::sim
