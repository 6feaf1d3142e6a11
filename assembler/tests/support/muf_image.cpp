/*
 * Walks a MUF text record by record and collects its data bytes by address: AD sets the bytes per
 * unit, ASP1 the next address, and LD supplies the bytes.
 */
#include "muf_image.h"

#include <cstdlib>

namespace tarn::test {

std::map<uint32_t, uint8_t> decodeMufData(const std::string& muf) {
  std::map<uint32_t, uint8_t> bytes;
  unsigned bytesPerUnit = 1;
  uint32_t next = 0;
  std::size_t i = 0;
  while (i < muf.size()) {
    std::size_t end = muf.find('\n', i);
    if (end == std::string::npos) end = muf.size();
    std::string rec = muf.substr(i, end - i);
    if (!rec.empty() && rec.back() == '\r') rec.pop_back();
    i = end + 1;
    if (rec.rfind("AD", 0) == 0) {
      bytesPerUnit = static_cast<unsigned>(std::atoi(rec.c_str() + 2)) / 8;
    } else if (rec.rfind("ASP1,", 0) == 0) {
      // With 16-bit units, address 100 hex becomes byte 200 hex, so the AD record must come before
      // the ASP1 records it scales.
      next = static_cast<uint32_t>(std::strtoul(rec.substr(5, 8).c_str(), nullptr, 16)) * bytesPerUnit;
    } else if (rec.rfind("LD", 0) == 0) {
      std::size_t dataEnd = rec.find(".CS");
      for (std::size_t k = 2; k + 1 < dataEnd; k += 2)
        bytes[next++] = static_cast<uint8_t>(std::strtoul(rec.substr(k, 2).c_str(), nullptr, 16));
    }
  }
  return bytes;
}

}  // namespace tarn::test
