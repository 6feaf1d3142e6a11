#pragma once
// Small helpers shared by the table-driven tests.
#include <cstdint>
#include <string>
#include <vector>

#include "sandbox.h"

namespace tarn::test {

// Result of assembling `.32 <expression>`: the value, or the first error code.
struct ValueOrError {
  bool ok;
  uint32_t value;
  int error;
};
ValueOrError evaluate32(const std::string& expression, const std::string& prelude = "");

// The listing line whose source text is exactly `source`, without its line end.
std::string listingLineFor(const std::string& listing, const std::string& source);

// The value column of a value-listed listing line (2-byte addresses).
std::string listedValue(const std::string& listingLine);

std::string withoutCarriageReturns(std::string s);

}  // namespace tarn::test
