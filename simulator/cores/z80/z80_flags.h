#pragma once
// The Z80's flag register F: bit positions, and the sign, zero and parity
// bits of a byte as tables, as every ALU result needs them.
#include <array>
#include <cstdint>

namespace zede::sim::z80 {

constexpr uint8_t kS = 0x80, kZ = 0x40, kH = 0x10, kPV = 0x04, kN = 0x02, kC = 0x01;
// Bits 5 and 3: undocumented copies of the result's bits.
constexpr uint8_t kXY = 0x28;

struct FlagTables {
  std::array<uint8_t, 256> szxy{};   // S, Z and bits 5 and 3 of a result
  std::array<uint8_t, 256> szpxy{};  // the same with P/V as even parity
  constexpr FlagTables() {
    for (unsigned v = 0; v < 256; ++v) {
      unsigned ones = 0;
      for (unsigned b = v; b; b >>= 1) ones += b & 1;
      szxy[v] = uint8_t((v & (kS | kXY)) | (v ? 0 : kZ));
      szpxy[v] = uint8_t(szxy[v] | (ones % 2 ? 0 : kPV));
    }
  }
};

inline constexpr FlagTables kFlagTables{};

inline uint8_t szxy(uint8_t v) { return kFlagTables.szxy[v]; }
inline uint8_t szpxy(uint8_t v) { return kFlagTables.szpxy[v]; }

}  // namespace zede::sim::z80
