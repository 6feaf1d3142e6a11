// The ihex reader on any bytes, and the writer on whatever it reads.
#include "intel_hex_converter.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  fuzz::readAndRewrite(intelHexConverter(), intelHexConverter(), "32", data, size);
  return 0;
}
