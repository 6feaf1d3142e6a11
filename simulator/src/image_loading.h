#pragma once
// Object files into a core: MUF, Intel Hex and Motorola S through the
// converters' readers, or a binary at an address the user gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core.h"
#include "core_registry.h"
#include "memory_image.h"

namespace zede::sim {

// Reads the bytes of an object file. A binary needs its load address; the
// other formats are told by their first record. False, with the reason.
bool readObject(const uint8_t* data, size_t size, std::optional<uint32_t> binaryAddress,
                plugin::MemoryImage& image, std::string& error);
bool readObjectFile(const std::string& path, std::optional<uint32_t> binaryAddress,
                    plugin::MemoryImage& image, std::string& error);

// The readers give byte addresses; a code space of wider units (the PIC's
// 14-bit words, two bytes each) is addressed in units.
plugin::MemoryImage inCodeUnits(const plugin::MemoryImage& image, const SpaceInfo& code);

// Loads the image into a freshly reset core and sets where it starts: the
// address the user gave, else the reset vector where the image fills it,
// else the image's start record, else wherever reset put the PC.
bool loadProgram(Core& core, const CoreEntry& entry, const plugin::MemoryImage& image,
                 std::optional<uint32_t> start, std::string& error);

}  // namespace zede::sim
