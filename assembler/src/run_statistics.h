#pragma once
// What a pass counts for the statistics at the end of the run, and the
// extent of the object, which pass 1 collects for the object's header.
#include <cstdint>

namespace tarn {

// The counts of a pass are 64 bits wide: a source too large for 32 bits
// (2 GiB of empty lines) is still counted right.
struct RunStatistics {
  int64_t lines = 0, errors = 0, includes = 0, refs = 0;
  int64_t ifs = 0, elses = 0, endifs = 0, macroCalls = 0;
  // Over the whole run: a macro is defined once, in pass 1.
  int macrosDefined = 0, macroDepthReached = 0;

  bool codeGenerated = false;
  uint32_t lowestAddress = 0xFFFFFFFF, highestAddress = 0;

  void startPass() { lines = errors = includes = refs = ifs = elses = endifs = macroCalls = 0; }
  // Code from `from` up to `to` (exclusive) in pass 1.
  void codeAt(uint32_t from, uint32_t to) {
    codeGenerated = true;
    if (from < lowestAddress) lowestAddress = from;
    if (to > highestAddress) highestAddress = to;
  }
  uint32_t lowest() const { return codeGenerated ? lowestAddress : 0; }
  uint32_t binarySize() const { return codeGenerated ? highestAddress - lowestAddress : 0; }
};

}  // namespace tarn
