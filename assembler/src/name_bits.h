#pragma once
// A statement name as one bit of 64, by its first character and its
// length: sets of names are compared at once, and a bit two names share
// only costs the slower way that tells them apart.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn {

// The bit of a name of `length` characters that starts with `first`.
inline uint64_t nameBit(char first, std::size_t length) {
  const unsigned c = length == 0 ? 0u : static_cast<unsigned char>(first);
  return uint64_t{1} << ((c * 7u + length) & 63u);
}

inline uint64_t nameBit(std::string_view name) { return nameBit(name.empty() ? '\0' : name[0], name.size()); }

}  // namespace tarn
