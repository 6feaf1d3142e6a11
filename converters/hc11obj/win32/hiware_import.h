#pragma once
// ConvertFrom of cn_hc11obj: links the object with HiWare's linker, burns the
// result into S-records with HiWare's burner, and reads those.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_core.h"
#include "memory_image.h"

namespace zede::converters {

// The environment variable that names another HiWare installation (the
// folder holding prog\linker.exe, prog\burner.exe and lib\hc11\start11s.o).
inline constexpr char kHiwareRootVariable[] = "ZEDE_HIWARE";

// The installation the import uses: the variable's value, else HiWare's
// default folder.
std::string hiwareRoot();

// cn_hc11obj's core: it reads through the tools and writes nothing.
const plugin::ConverterCore& hiwareConverter();

bool importHiwareObject(const uint8_t* object, size_t size, plugin::MemoryImage& image, std::string& error);

}  // namespace zede::converters
