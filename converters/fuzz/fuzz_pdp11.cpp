// The pdp11 reader on any bytes, and the writer on whatever it reads.
#include "pdp11_converter.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  fuzz::readAndRewrite(pdp11Converter(), pdp11Converter(), "50", data, size);
  return 0;
}
