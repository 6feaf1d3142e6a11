#include "memory_blocks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarn {

void FreeMemoryBlock::operator()(uint8_t* block) const { std::free(block); }

MemoryBlock newMemoryBlock(std::size_t size) {
  void* p = nullptr;
#if defined(__linux__)
  if (size == kLargeBlockSize) {
    if (posix_memalign(&p, kLargeBlockSize, kLargeBlockSize) != 0) p = nullptr;
    if (p) madvise(p, kLargeBlockSize, MADV_HUGEPAGE);
  } else {
    p = std::malloc(size);
  }
#else
  p = std::malloc(size);
#endif
  if (!p) throw std::bad_alloc();
  return MemoryBlock(static_cast<uint8_t*>(p));
}

}  // namespace tarn
