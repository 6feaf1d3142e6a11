/*
 * Creates, checks and owns data blocks, each a DataBlockHeader followed directly by its payload.
 * newDataBlock returns a block unlocked, which is the state DataBlock::reset expects, while
 * viewDataBlock and readImageBlock work on a pointer that the caller keeps locked. A view copies
 * no payload, so it is valid only as long as that lock.
 */
#include "global_block.h"

#include <cstring>
#include <limits>
#include <utility>

namespace zede::plugin {

HGLOBAL newDataBlock(int32_t format, const uint8_t* payload, size_t length) {
  // Header and payload together must fit an int32. Subtracting from the limit avoids the
  // wrap-around that adding to a huge length could cause.
  if (length > size_t(std::numeric_limits<int32_t>::max()) - sizeof(DataBlockHeader)) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DataBlockHeader) + length);
  if (!block) return nullptr;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (!bytes) {
    GlobalFree(block);
    return nullptr;
  }
  DataBlockHeader header{};
  header.length = int32_t(length);
  header.format = format;
  std::memcpy(bytes, &header, sizeof header);
  // An empty payload may come with a null pointer, which memcpy must not be given even for 0
  // bytes.
  if (length) std::memcpy(bytes + sizeof header, payload, length);
  GlobalUnlock(block);
  return block;
}

bool viewDataBlock(const void* locked, BlockView& view, std::string& error) {
  if (!locked) {
    error = "no data block";
    return false;
  }
  DataBlockHeader header;
  std::memcpy(&header, locked, sizeof header);
  if (header.length < 0) {
    error = "the data block's length is negative";
    return false;
  }
  // GlobalHandle knows the pointers GlobalLock gives out, fixed or moveable;
  // for memory from elsewhere only the header can be believed.
  if (HGLOBAL handle = GlobalHandle(locked)) {
    SIZE_T size = GlobalSize(handle);
    // A size of 0 means GlobalSize could not tell, so the check is skipped. Testing for a whole
    // header first keeps the unsigned subtraction from wrapping.
    if (size && (size < sizeof header || size_t(header.length) > size - sizeof header)) {
      error = "the data block's length runs past the block";
      return false;
    }
  }
  view.format = header.format;
  view.payload = static_cast<const uint8_t*>(locked) + sizeof header;
  view.length = size_t(header.length);
  return true;
}

bool readImageBlock(const void* locked, MemoryImage& image, std::string& error) {
  BlockView view;
  if (!viewDataBlock(locked, view, error)) return false;
  if (view.format != kFormatMemoryImage) {
    error = "the data block holds no memory image";
    return false;
  }
  return MemoryImage::decode(view.payload, view.length, image, error);
}

DataBlock& DataBlock::operator=(DataBlock&& other) noexcept {
  // Without this test, moving a holder onto itself would free its own block.
  if (this != &other) {
    reset(nullptr);
    handle_ = std::exchange(other.handle_, nullptr);
    locked_ = std::exchange(other.locked_, nullptr);
  }
  return *this;
}

void DataBlock::reset(HGLOBAL unlocked) {
  if (handle_) {
    // The old block is released before the new one is taken, so reset must not be passed the
    // handle already held.
    if (locked_) GlobalUnlock(handle_);
    GlobalFree(handle_);
  }
  handle_ = unlocked;
  locked_ = unlocked ? GlobalLock(unlocked) : nullptr;
  if (unlocked && !locked_) {
    GlobalFree(unlocked);
    handle_ = nullptr;
  }
}

}  // namespace zede::plugin
