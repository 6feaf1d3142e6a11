#pragma once
// MS-DOS executables, read as plain bytes so that such a program can be
// downloaded; the format cannot be written.
#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& exeConverter();

}  // namespace zede::converters
