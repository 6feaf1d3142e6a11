#pragma once
// The numbers by which converters, script steps and compiler configurations
// name a file format. They are stored in scripts and module files, so they
// never change.
#include <cstdint>

namespace zede::plugin {

enum FormatId : int32_t {
  kFormatMemoryImage = 0,
  kFormatBinary = 1,
  kFormatHexDump = 2,        // shared with the processor file
  kFormatProcessorFile = 2,
  kFormatIntelHex = 3,
  kFormatPdp11 = 4,
  kFormatMotorolaS = 5,
  kFormatExe = 7,
  kFormatMuf = 8,
  kFormatHiwareHc11 = 9,
  kFormatNone = -1,
};

}  // namespace zede::plugin
