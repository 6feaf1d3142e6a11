#pragma once
// Raw binary: the flattened bytes of an image, nothing else.
#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& binaryConverter();

}  // namespace zede::converters
