#pragma once
// MUF object files as the assembler writes them, read into a memory image;
// the format cannot be written.
#include "converter_core.h"

namespace zede::converters {

const zede::plugin::ConverterCore& mufConverter();

}  // namespace zede::converters
