#pragma once
// Hex dump: the flattened bytes of an image as upper-case digit pairs, 39
// bytes to a line, every line ended by a line feed.
#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& hexDumpConverter();

}  // namespace zede::converters
