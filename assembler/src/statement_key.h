#pragma once
// The 64-bit keys that stand for a statement and what it read. A different
// statement that meets the same key is as unlikely as two random 64-bit
// numbers being equal.
#include <cstdint>

namespace tarn::statement_key {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;

inline uint64_t mixIn(uint64_t h, uint64_t word) {
  h ^= word * kPrime2;
  h = (h << 31) | (h >> 33);
  return h * kPrime1;
}

inline uint64_t finish(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace tarn::statement_key
