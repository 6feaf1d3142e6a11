#pragma once
// Reads an object file the assembler wrote into a memory image, for the
// cores' tests to load as a user's program would be loaded.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "memory_image.h"
#include "muf_reader.h"

namespace zede::sim::test {

inline bool readMuf(const std::string& path, plugin::MemoryImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return converters::MufReader(bytes.data(), bytes.size(), image).read(error);
}

}  // namespace zede::sim::test
