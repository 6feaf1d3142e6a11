#pragma once
// A small independent reader of the data records of a MUF file, so that
// tests can look at the bytes an assembly produced.
#include <cstdint>
#include <map>
#include <string>

namespace tarn::test {

// Byte address -> byte. Addresses in ASP records count memory units of
// the bits given by the AD record.
std::map<uint32_t, uint8_t> decodeMufData(const std::string& muf);

}  // namespace tarn::test
