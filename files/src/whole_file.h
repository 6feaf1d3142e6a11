#pragma once
// Reading a whole file into memory, as every tool here reads its inputs. A
// file that cannot be opened or read to its end is a failure with a reason
// the user can act on, never an empty file: an empty file is only one that
// holds no bytes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zede::files {

constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

// Where the bytes go, for a reader whose buffer is allocated its own way.
class ReadTarget {
 public:
  virtual ~ReadTarget() = default;
  // Makes the buffer `size` bytes long, keeping what it holds; returns its
  // first byte. May throw std::bad_alloc.
  virtual char* resize(size_t size) = 0;
};

// The whole file at `path`, at most `maxBytes` long. False, with the buffer
// empty and a reason in `error`:
//   "cannot open <path>: <system's reason>"
//   "cannot read <path>: <system's reason>"
//   "<path> is larger than <maxBytes> bytes"
//   "not enough memory to read <path>"
bool readWholeFile(const std::string& path, ReadTarget& bytes, std::string& error, uint64_t maxBytes = kAnySize);
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error, uint64_t maxBytes = kAnySize);
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes = kAnySize);

}  // namespace zede::files
