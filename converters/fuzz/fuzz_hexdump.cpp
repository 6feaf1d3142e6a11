// The hexdump reader on any bytes, and the writer on whatever it reads.
#include "hex_dump_converter.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  fuzz::readAndRewrite(hexDumpConverter(), hexDumpConverter(), "", data, size);
  return 0;
}
