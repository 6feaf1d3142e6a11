/*
 * Gives out uncleared or zeroed blocks from the C heap and turns a failed request into
 * std::bad_alloc.
 */
#include "memory_blocks.h"

#include <cstdlib>
#include <new>

namespace tarn {

// Has to be free, to match malloc and calloc below.
void FreeMemoryBlock::operator()(uint8_t* block) const { std::free(block); }

MemoryBlock newMemoryBlock(std::size_t size) {
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return MemoryBlock(static_cast<uint8_t*>(p));
}

MemoryBlock newClearedMemoryBlock(std::size_t size) {
  void* p = std::calloc(size, 1);
  if (!p) throw std::bad_alloc();
  return MemoryBlock(static_cast<uint8_t*>(p));
}

}  // namespace tarn
