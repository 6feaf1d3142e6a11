#include "exe_converter.h"

#include "binary_format.h"
#include "copyright.h"
#include "format_ids.h"

namespace zede::converters {

const plugin::ConverterCore& exeConverter() {
  // Header included and nothing relocated: the bytes as the file holds them.
  static const plugin::ConverterCore core = {
      {"EXE", "MS-DOS Executable", kConverterCopyright, plugin::kFormatExe, plugin::kCapsRead, ""},
      readBinary,
      nullptr,
  };
  return core;
}

}  // namespace zede::converters
