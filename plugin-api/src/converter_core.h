#pragma once
// The portable half of a converter plug-in: its identity and its reader and
// writer over bytes and memory images. Each converters/<format>/ folder
// defines one of these; the DLL's exports are a thin Win32 shell around it,
// and the command-line converter calls it directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::plugin {

struct ConverterIdentity {
  const char* name;         // string 0
  const char* description;  // string 1
  const char* copyright;    // string 2
  int32_t format;           // FormatId
  int32_t flags;            // CapsFlags
  const char* defaults;     // GetCaps defaults
};

// Reads a file of the converter's format into an image. False, with a
// reason for the user, when the bytes cannot be read; the image is then
// unspecified and must be dropped.
using ReadFile = bool (*)(const uint8_t* data, size_t size, MemoryImage& image, std::string& error);

// Writes an image in the converter's format, interpreting the step's
// settings string (missing, empty or out-of-range settings mean the
// defaults). False, with a reason, when the image cannot be written.
using WriteFile = bool (*)(const MemoryImage& image, const std::string& settings,
                           std::vector<uint8_t>& out, std::string& error);

struct ConverterCore {
  ConverterIdentity identity;
  ReadFile read;    // null without kCapsRead
  WriteFile write;  // null without kCapsWrite
};

}  // namespace zede::plugin
