#pragma once
// Memory for what grows with the source (kept results, symbols), taken in
// blocks rather than piece by piece. Each fresh page of memory costs a
// fault, which is dear: on Linux a large block is asked for as one huge
// page where the system offers them.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarn {

// A small source needs a small first block; the others are large.
constexpr std::size_t kFirstBlockSize = std::size_t{64} << 10;
constexpr std::size_t kLargeBlockSize = std::size_t{2} << 20;

struct FreeMemoryBlock {
  void operator()(uint8_t* block) const;
};
using MemoryBlock = std::unique_ptr<uint8_t, FreeMemoryBlock>;

// A block of `size` bytes, not cleared; throws std::bad_alloc.
MemoryBlock newMemoryBlock(std::size_t size);

}  // namespace tarn
