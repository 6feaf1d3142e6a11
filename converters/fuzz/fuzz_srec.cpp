// The srec reader on any bytes, and the writer on whatever it reads.
#include "motorola_s_converter.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  fuzz::readAndRewrite(motorolaSConverter(), motorolaSConverter(), "3+32", data, size);
  return 0;
}
