/*
 * Binds the Motorola S reader and writer to their identity in one static table; the default "1+32"
 * means 16-bit addresses and block length 32.
 */
#include "motorola_s_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "motorola_s_format.h"

namespace zede::converters {

const plugin::ConverterCore& motorolaSConverter() {
  static const plugin::ConverterCore core = {
      {"Motorola S", "Motorola S format", kConverterCopyright, plugin::kFormatMotorolaS,
       plugin::kCapsRead | plugin::kCapsWrite, "1+32"},
      readMotorolaS,
      writeMotorolaS,
  };
  return core;
}

}  // namespace zede::converters
