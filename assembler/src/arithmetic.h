#pragma once
// The assembler's integer operators with their overflow rules. Each
// returns the result and sets `overflow` when the operator reports error 5.
#include <cstdint>

namespace tarn::arith {

int32_t multiply(int32_t a, int32_t b, bool& overflow);
int32_t power(int32_t base, int32_t exponent, bool& overflow);
int32_t divide(int32_t a, int32_t b, bool& overflow);
int32_t remainder(int32_t a, int32_t b, bool& overflow);

enum class Shift { ArithmeticRight, LogicalRight, Left, RotateRight, RotateLeft };
int32_t shift(int32_t value, int32_t count, Shift kind);

int32_t integerSquareRoot(int32_t v, bool& overflow);
int32_t log2(int32_t v, bool& overflow);
int32_t bit(int32_t v, bool& overflow);

// Position of the highest set bit, 1-32; 0 for the value 0. Every
// operand's range check asks for it: inline.
inline int highestBit(uint32_t v) { return v ? 32 - __builtin_clz(v) : 0; }

}  // namespace tarn::arith
