#pragma once
// Where in a file a reader gave up, in words a user can act on.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zede::converters {

// "line L, column C" of byte `offset` (lines end at line feeds).
std::string textPosition(const uint8_t* data, size_t size, size_t offset);

// "'x'" for a printable character, "byte 0x1A" otherwise.
std::string describeCharacter(uint8_t c);

}  // namespace zede::converters
