#pragma once
// Writers size their output before writing it; an output that no data
// block can hold is refused with a reason instead of being cut.
#include <cstdint>
#include <string>

#include "data_block.h"

namespace zede::converters {

inline bool outputFits(uint64_t bytes, std::string& error) {
  if (bytes <= plugin::kMaxPayloadBytes) return true;
  error = "the output would be " + std::to_string(bytes) +
          " bytes, more than a data block can hold (2 GiB)";
  return false;
}

}  // namespace zede::converters
