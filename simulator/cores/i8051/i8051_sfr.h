#pragma once
// The special function registers of the 8051 (0x80-0xFF) and how far the
// simulator models each: a plain register, the PSW (whose parity bit follows
// A), a port, or a peripheral whose behaviour is not simulated.
#include <cstdint>

namespace zede::sim::i8051 {

enum class SfrKind : uint8_t { Reserved, Unmodelled, Memory, Psw, Port };

struct Sfr {
  uint8_t address;
  const char* name;
  SfrKind kind;
};

// Every register of the 8051; the addresses not listed are reserved.
extern const Sfr kSfrs[];
extern const unsigned kSfrCount;

// The register's name, or nullptr for a reserved address.
const char* sfrName(uint8_t address);

constexpr uint8_t kP0 = 0x80, kSp = 0x81, kDpl = 0x82, kDph = 0x83, kP1 = 0x90, kP2 = 0xA0, kP3 = 0xB0,
                  kPsw = 0xD0, kAcc = 0xE0, kB = 0xF0;

}  // namespace zede::sim::i8051
