#pragma once
// A statement name as one bit of 64, by its first character and its
// length: sets of names are compared at once, and a bit two names share
// only costs the slower way that tells them apart.
#include <cstdint>
#include <string_view>

namespace tarn {

inline uint64_t nameBit(std::string_view name) {
  const unsigned first = name.empty() ? 0u : static_cast<unsigned char>(name[0]);
  return uint64_t{1} << ((first * 7u + name.size()) & 63u);
}

}  // namespace tarn
