#pragma once
// The three converter exports over a portable ConverterCore: blocks in,
// blocks out, failures as null results. Nothing thrown or allocated by the
// core gets past these functions.
#include <windows.h>

#include "converter_core.h"
#include "data_block.h"

namespace zede::plugin {

ConverterCaps* fillCaps(const ConverterCore& core, ConverterCaps* caps);

// A new unlocked format-0 block with the image read from the locked file
// block, or null when the core cannot read it.
HGLOBAL convertFromBlock(const ConverterCore& core, const void* lockedBlock);

// A new unlocked block of the converter's format written from the locked
// image, or null when the converter cannot write it.
HGLOBAL convertToBlock(const ConverterCore& core, const void* lockedImage, const char* settings);

}  // namespace zede::plugin
