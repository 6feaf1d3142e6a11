/*
 * Calculates on 32-bit values mostly by taking the sign off, working on unsigned magnitudes and
 * putting the sign back, which keeps clear of signed overflow. No state is kept between calls.
 * `overflow` is set but never cleared here, so the caller must start it as false.
 */
#include "arithmetic.h"

namespace tarn::arith {
namespace {

// Negates in unsigned arithmetic, so the smallest int32_t gives 0x80000000.
uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }
int32_t withSign(uint32_t m, bool negative) { return static_cast<int32_t>(negative ? 0u - m : m); }
constexpr uint32_t kSaturated = 0x7FFFFFFF;

}  // namespace

int32_t multiply(int32_t a, int32_t b, bool& overflow) {
  bool negative = (a < 0) != (b < 0);
  // The limit is 32 bits, not 31: 65536 * 32768 returns the pattern 0x80000000 without overflow,
  // while 65536 * 65536 saturates.
  uint64_t product = static_cast<uint64_t>(magnitude(a)) * magnitude(b);
  if (product > 0xFFFFFFFFu) {
    overflow = true;
    return withSign(kSaturated, negative);
  }
  return withSign(static_cast<uint32_t>(product), negative);
}

int32_t power(int32_t base, int32_t exponent, bool& overflow) {
  if (exponent == 0) return 1;
  if (base == 0 || exponent < 0) return 0;
  // Bounds the loop, and applies to bases 1 and -1 too.
  if (exponent >= 256) {
    overflow = true;
    return static_cast<int32_t>(kSaturated);
  }
  bool negative = base < 0 && (exponent & 1);
  uint32_t m = magnitude(base);
  uint64_t result = 1;
  for (int32_t i = 0; i < exponent; ++i) {
    // Cannot wrap: both factors fit in 32 bits.
    result *= m;
    if (result > 0xFFFFFFFFu) {
      overflow = true;
      return withSign(kSaturated, negative);
    }
  }
  return withSign(static_cast<uint32_t>(result), negative);
}

int32_t divide(int32_t a, int32_t b, bool& overflow) {
  bool negative = (a < 0) != (b < 0);
  if (b == 0) {
    overflow = true;
    return withSign(kSaturated, negative);
  }
  return withSign(magnitude(a) / magnitude(b), negative);
}

int32_t remainder(int32_t a, int32_t b, bool& overflow) {
  if (b == 0) {
    overflow = true;
    return a;
  }
  // The sign follows the dividend: -7 and 2 give -1, matching divide, which gives -3.
  return withSign(magnitude(a) % magnitude(b), a < 0);
}

int32_t shift(int32_t value, int32_t count, Shift kind) {
  const bool reverse = count < 0;
  // A negative count reverses the direction. Only the low eight bits count, so 256 shifts by
  // nothing.
  const unsigned n = magnitude(count) & 0xFF;
  const uint32_t u = static_cast<uint32_t>(value);
  auto left = [&] { return n >= 32 ? 0u : u << n; };
  auto right = [&] { return n >= 32 ? 0u : u >> n; };
  auto rotate = [&](bool toRight) {
    unsigned r = n % 32;
    // Shifting by 32 - 0 would be undefined.
    if (r == 0) return u;
    return toRight ? (u >> r | u << (32 - r)) : (u << r | u >> (32 - r));
  };
  switch (kind) {
    case Shift::ArithmeticRight:
      if (reverse) return static_cast<int32_t>(left());
      if (n >= 32) return value < 0 ? -1 : 0;
      // Shifts in ones: for -8 by 1, ~u is 7, then 3, and ~3 is -4.
      return value < 0 ? static_cast<int32_t>(~(~u >> n)) : static_cast<int32_t>(u >> n);
    case Shift::LogicalRight:
      return static_cast<int32_t>(reverse ? left() : right());
    case Shift::Left:
      return static_cast<int32_t>(reverse ? right() : left());
    case Shift::RotateRight:
      return static_cast<int32_t>(rotate(!reverse));
    case Shift::RotateLeft:
      return static_cast<int32_t>(rotate(reverse));
  }
  return value;
}

int32_t integerSquareRoot(int32_t v, bool& overflow) {
  if (v < 0) {
    overflow = true;
    return 0;
  }
  uint32_t r = 0;
  // Tries bits from the top and keeps those whose square still fits: for 10, bit 2 stays, then 3
  // (9 <= 10).
  for (uint32_t bitValue = 1u << 15; bitValue; bitValue >>= 1) {
    uint32_t t = r | bitValue;
    if (static_cast<uint64_t>(t) * t <= static_cast<uint32_t>(v)) r = t;
  }
  return static_cast<int32_t>(r);
}

int32_t log2(int32_t v, bool& overflow) {
  if (v == 0) {
    overflow = true;
    return 0;
  }
  // Negative values count as unsigned and give 31.
  return highestBit(static_cast<uint32_t>(v)) - 1;
}

int32_t bit(int32_t v, bool& overflow) {
  // The cast catches negative numbers as well.
  if (static_cast<uint32_t>(v) > 31) {
    overflow = true;
    return 0;
  }
  return static_cast<int32_t>(1u << v);
}

}  // namespace tarn::arith
