/*
 * Computes the exact file size first, then fills the buffer through one moving pointer, a block
 * per run and the end block last.
 */
#include "image_runs.h"
#include "output_size.h"
#include "pdp11_converter.h"
#include "pdp11_format.h"

namespace zede::converters {

namespace {

uint8_t* putBlock(uint8_t* out, uint16_t address, const uint8_t* data, size_t count) {
  const size_t byteCount = kPdp11BlockHeader + count;
  const uint8_t header[kPdp11BlockHeader] = {
      1, 0, uint8_t(byteCount), uint8_t(byteCount >> 8), uint8_t(address), uint8_t(address >> 8),
  };
  // The checksum brings the whole block to 0 modulo 256: 01 00 06 00 00 00 sums to 7, so F9
  // follows.
  uint8_t sum = 0;
  for (uint8_t b : header) {
    sum = uint8_t(sum + b);
    *out++ = b;
  }
  for (size_t i = 0; i < count; ++i) {
    sum = uint8_t(sum + data[i]);
    *out++ = data[i];
  }
  *out++ = uint8_t(-sum);
  return out;
}

}  // namespace

bool writePdp11(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                std::string& error) {
  const size_t blockLength = size_t(parsePdp11Settings(settings).blockLength);
  const plugin::RunTotals totals = plugin::countRuns(image, blockLength);
  // Each block adds 7 bytes to its data, and the extra one is the end block: three bytes in one
  // run give 2 * 7 + 3 = 17.
  const uint64_t size = (totals.runs + 1) * (kPdp11BlockHeader + 1) + totals.bytes;
  if (!outputFits(size, error)) return false;
  out.resize(size_t(size));
  uint8_t* p = out.data();
  // putBlock checks no bounds, so the runs must be cut with the same block length that was counted
  // above.
  plugin::forEachRun(image, blockLength, [&](uint32_t address, const uint8_t* data, size_t count) {
    p = putBlock(p, uint16_t(address), data, count);
  });
  putBlock(p, uint16_t(plugin::startAddressOrZero(image)), nullptr, 0);
  return true;
}

}  // namespace zede::converters
