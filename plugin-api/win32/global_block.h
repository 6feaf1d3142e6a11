#pragma once
// Data blocks in global memory, the only form in which files and memory
// images cross between the editor and its plug-ins. Whoever allocates one
// may have made it fixed or moveable, so every access goes through
// GlobalLock.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "data_block.h"
#include "format_ids.h"
#include "memory_image.h"

namespace zede::plugin {

// A new zero-initialised block holding a header and a copy of the payload,
// returned unlocked. Null when the payload does not fit an int32 length or
// the memory cannot be had.
HGLOBAL newDataBlock(int32_t format, const uint8_t* payload, size_t length);

// The header and payload of a block that a caller handed over locked. The
// header's length is checked against the size of the global block it lives
// in, where that can be found out, so a lying header cannot make us read
// past the block.
struct BlockView {
  int32_t format = kFormatNone;
  const uint8_t* payload = nullptr;
  size_t length = 0;
};
bool viewDataBlock(const void* locked, BlockView& view, std::string& error);

// The memory image in a locked format-0 block.
bool readImageBlock(const void* locked, MemoryImage& image, std::string& error);

// A block we own: locked for as long as we hold it, unlocked and freed when
// we let it go.
class DataBlock {
 public:
  DataBlock() = default;
  explicit DataBlock(HGLOBAL unlocked) { reset(unlocked); }
  ~DataBlock() { reset(nullptr); }
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;
  DataBlock(DataBlock&& other) noexcept : handle_(other.handle_), locked_(other.locked_) {
    other.handle_ = nullptr;
    other.locked_ = nullptr;
  }
  DataBlock& operator=(DataBlock&& other) noexcept;

  // Takes over an unlocked handle (releasing the one held before). A handle
  // that cannot be locked is freed and the holder stays empty.
  void reset(HGLOBAL unlocked);

  bool valid() const { return locked_ != nullptr; }
  void* locked() const { return locked_; }
  HGLOBAL handle() const { return handle_; }
  const DataBlockHeader& header() const { return *static_cast<const DataBlockHeader*>(locked_); }
  const uint8_t* payload() const { return static_cast<const uint8_t*>(locked_) + sizeof(DataBlockHeader); }

 private:
  HGLOBAL handle_ = nullptr;
  void* locked_ = nullptr;
};

}  // namespace zede::plugin
