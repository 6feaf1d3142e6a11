#pragma once
// The converters a wrenconv run can use, whatever provides them: the native
// program links the portable cores directly, wrenconv.exe loads the plug-in
// DLLs of a modules folder through the editor's plug-in host. The command
// line front end sees only this interface.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_image.h"

namespace zede::wrenconv {

struct ConverterEntry {
  std::string name;         // string 0
  std::string description;  // string 1
  std::string copyright;    // string 2
  int32_t format = 0;       // caps format id
  int32_t flags = 0;        // caps flags (kCapsRead, kCapsWrite)
  std::string defaults;     // caps defaults
};

class ConverterSet {
 public:
  virtual ~ConverterSet() = default;

  // Every converter, in load order.
  virtual const std::vector<ConverterEntry>& entries() const = 0;

  // ConvertFrom of entry `index`: the bytes of a file of its format into an
  // image. False, with a reason, when the file cannot be read.
  virtual bool read(size_t index, const std::vector<uint8_t>& file, plugin::MemoryImage& image,
                    std::string& error) = 0;

  // ConvertTo of entry `index` with a step's settings string.
  virtual bool write(size_t index, const plugin::MemoryImage& image, const std::string& settings,
                     std::vector<uint8_t>& file, std::string& error) = 0;
};

}  // namespace zede::wrenconv
