// The MUF reader on any bytes. MUF cannot be written, so what it reads is
// written as 32-bit S-records, which must then hold still.
#include "motorola_s_converter.h"
#include "muf_converter.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zede::converters;
  fuzz::readAndRewrite(mufConverter(), motorolaSConverter(), "3+32", data, size);
  return 0;
}
