#pragma once
// Memory for what grows with the source (kept results, symbols), taken in
// blocks rather than piece by piece. The blocks are plain small pages: asked
// for as huge pages, each first touch could stall for a huge page's
// compaction and clearing, which cost more than the fewer faults saved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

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
// A block of `size` bytes that reads as zeros. A large one comes fresh from
// the system, whose pages cost a fault each only where they are first
// used, not all at once by clearing them.
MemoryBlock newClearedMemoryBlock(std::size_t size);

// Objects made one after another in memory blocks; they stay where they
// were made until the array goes.
template <typename T>
class BlockArray {
 public:
  BlockArray() = default;
  BlockArray(const BlockArray&) = delete;
  BlockArray& operator=(const BlockArray&) = delete;
  ~BlockArray() {
    for (std::size_t i = 0; i < count_; ++i) (*this)[i].~T();
  }

  std::size_t size() const { return count_; }
  T& operator[](std::size_t i) {
    if (i < kInFirst) return first(0)[i];
    i -= kInFirst;
    return first(1 + i / kInLarge)[i % kInLarge];
  }
  // Makes a new object at the end from `args`.
  template <typename... Args>
  T& emplace(Args&&... args) {
    const std::size_t held = blocks_.empty() ? 0 : kInFirst + (blocks_.size() - 1) * kInLarge;
    if (count_ == held) blocks_.push_back(newMemoryBlock(blocks_.empty() ? kFirstBlockSize : kLargeBlockSize));
    T* made = new (&(*this)[count_]) T(std::forward<Args>(args)...);
    ++count_;
    return *made;
  }

 private:
  static constexpr std::size_t kInFirst = kFirstBlockSize / sizeof(T);
  static constexpr std::size_t kInLarge = kLargeBlockSize / sizeof(T);
  T* first(std::size_t block) { return reinterpret_cast<T*>(blocks_[block].get()); }

  std::vector<MemoryBlock> blocks_;
  std::size_t count_ = 0;
};

}  // namespace tarn
