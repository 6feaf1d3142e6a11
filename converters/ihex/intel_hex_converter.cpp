/*
 * Binds the Intel HEX reader and writer to one identity; its default settings "32" are the block
 * length the writer parses.
 */
#include "intel_hex_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "intel_hex_format.h"

namespace zede::converters {

const plugin::ConverterCore& intelHexConverter() {
  static const plugin::ConverterCore core = {
      {"Intel Hex", "Intel Hex format", kConverterCopyright,
       plugin::kFormatIntelHex, plugin::kCapsRead | plugin::kCapsWrite, "32"},
      readIntelHex,
      writeIntelHex,
  };
  return core;
}

}  // namespace zede::converters
