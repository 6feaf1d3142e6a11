#pragma once
// The property every reader's fuzz target checks: what a reader accepts,
// the writer writes, what the writer writes reads back, and after one such
// round (which merges records that the file kept apart) writing and reading
// again changes nothing. A failure aborts, which libFuzzer reports with the
// input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "converter_core.h"

namespace zede::converters::fuzz {

inline void check(bool condition, const char* what, const std::string& detail = "") {
  if (condition) return;
  std::fprintf(stderr, "round trip: %s %s\n", what, detail.c_str());
  std::abort();
}

// Reads `data` with `reader`; when it reads, writes the image with `writer`
// and checks the fixed point.
inline void readAndRewrite(const plugin::ConverterCore& reader, const plugin::ConverterCore& writer,
                           const std::string& settings, const uint8_t* data, size_t size) {
  plugin::MemoryImage image;
  std::string error;
  if (!reader.read(data, size, image, error)) {
    check(!error.empty(), "a failed read gives no reason");
    return;
  }
  std::vector<uint8_t> written[3];
  check(writer.write(image, settings, written[0], error), "the image read does not write:", error);
  for (int round = 1; round < 3; ++round) {
    plugin::MemoryImage again;
    const std::vector<uint8_t>& last = written[round - 1];
    check(writer.read(last.data(), last.size(), again, error), "the written file does not read:", error);
    check(writer.write(again, settings, written[round], error), "the image read back does not write:", error);
  }
  check(written[1] == written[2], "writing the image read back gives another file");
}

}  // namespace zede::converters::fuzz
