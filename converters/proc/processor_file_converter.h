#pragma once
// Processor description files: the hex dump of an assembled description
// with its checksum byte set, so that the assembler accepts it.
#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& processorFileConverter();

}  // namespace zede::converters
