#pragma once
// The payload a build would download: the tarn object assembled for these
// tests, read into a MUF block and converted by the shipped converters.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "build_installation.h"
#include "plugin_host.h"

namespace zede::testing {

inline plugin::DataBlock objectBlock() {
  std::ifstream in(installation::programFolder() + "\\" + ZEDE_TEST_OBJECT, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return plugin::DataBlock(
      plugin::newDataBlock(8, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

inline std::string payloadOf(const plugin::DataBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.payload()), size_t(block.header().length));
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zede::testing
