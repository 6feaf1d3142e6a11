// The ihex reader on any bytes, and the writer on whatever it reads. Beyond
// the fixed point every reader's target checks, what the writer makes of
// an image reads back into the same bytes at the same addresses and the
// same start address: upper address records and lines cut at 64 KiB must
// put every byte back where it was.
#include <map>

#include "image_runs.h"
#include "intel_hex_converter.h"
#include "round_trip.h"

namespace {

using zede::plugin::MemoryImage;

// Every data byte by its address, later records over earlier ones.
std::map<uint32_t, uint8_t> bytesByAddress(const MemoryImage& image) {
  std::map<uint32_t, uint8_t> bytes;
  for (const auto& segment : image.segments())
    if (segment.type == zede::plugin::kSegmentData)
      for (size_t i = 0; i < segment.data.size(); ++i) bytes[uint32_t(segment.address + i)] = segment.data[i];
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  const auto& core = intelHexConverter();
  fuzz::readAndRewrite(core, core, "32", data, size);

  MemoryImage image, again;
  std::string error;
  if (!core.read(data, size, image, error)) return 0;
  std::vector<uint8_t> written;
  fuzz::check(core.write(image, "16", written, error), "the image read does not write:", error);
  fuzz::check(core.read(written.data(), written.size(), again, error), "the written file does not read:", error);
  fuzz::check(bytesByAddress(again) == bytesByAddress(image), "the written file holds other bytes");
  fuzz::check(zede::plugin::startAddressOrZero(again) == zede::plugin::startAddressOrZero(image),
              "the written file holds another start address");
  return 0;
}
