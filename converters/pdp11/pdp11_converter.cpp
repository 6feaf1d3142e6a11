/*
 * Binds the PDP-11 reader and writer to their identity in one static table, built on first use and
 * shared by later callers.
 */
#include "pdp11_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "pdp11_format.h"

namespace zede::converters {

const plugin::ConverterCore& pdp11Converter() {
  static const plugin::ConverterCore core = {
      {"PDP-11", "PDP-11 format", kConverterCopyright, plugin::kFormatPdp11,
       plugin::kCapsRead | plugin::kCapsWrite, "50"},
      readPdp11,
      writePdp11,
  };
  return core;
}

}  // namespace zede::converters
