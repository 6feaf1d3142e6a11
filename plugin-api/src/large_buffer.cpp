#include "large_buffer.h"

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zede::plugin {
namespace {

// Below this a buffer lies in the heap, or in too few huge pages to count.
constexpr size_t kLarge = size_t(4) << 20;

// Untouched room of a vector, asked to be backed by huge pages. The advice
// covers whole pages inside the room; the kernel uses huge pages where
// whole ones fit.
void adviseHugePages([[maybe_unused]] uint8_t* room, [[maybe_unused]] size_t bytes) {
#ifdef __linux__
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (uintptr_t(room) + page - 1) & ~(page - 1);
  const uintptr_t end = (uintptr_t(room) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only
#endif
}

}  // namespace

void resizeLarge(std::vector<uint8_t>& bytes, size_t size) {
  if (size > bytes.capacity() && size >= kLarge) {
    // A fresh buffer, advised before the old bytes are copied into it; a
    // growing one doubles, as the vector itself would.
    std::vector<uint8_t> grown;
    grown.reserve(std::max(size, 2 * bytes.capacity()));
    adviseHugePages(grown.data(), grown.capacity());
    grown.insert(grown.end(), bytes.begin(), bytes.end());
    bytes.swap(grown);
  }
  bytes.resize(size);
}

}  // namespace zede::plugin
