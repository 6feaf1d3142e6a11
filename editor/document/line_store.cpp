/*
 * Keeps the entries as one contiguous run in a block, with `front_` marking where the run starts.
 * An insertion or removal shifts whichever side costs less, and `regrow` copies the run into a new
 * block when no side can take the gap. `push_back` does not check for room, so `reset` must come
 * first with a count covering the appends. Entries move as raw bytes, so LineEntry must stay
 * trivially copyable.
 */
#include "line_store.h"

#include <algorithm>
#include <cstring>

namespace zede::wren {

void LineStore::reset(size_t count, bool keepBlock) {
  // Without `keepBlock` the search starts from one growth step, so a large block can shrink.
  size_t capacity = keepBlock ? block_.size() : growth_;
  while (capacity < count) capacity += growth_;
  if (capacity != block_.size()) std::vector<LineEntry>(capacity).swap(block_);
  front_ = (capacity - count) / 2;
  size_ = 0;
}

void LineStore::insert(size_t at, size_t count) {
  size_t capacity = block_.size();
  if (size_ + count > capacity) {
    while (size_ + count > capacity) capacity += growth_;
    regrow(at, count, capacity);
    return;
  }
  LineEntry* base = block_.data();
  size_t backRoom = capacity - front_ - size_;
  bool headShorter = at < size_ - at;
  if (front_ >= count && (headShorter || backRoom < count)) {
    std::memmove(base + front_ - count, base + front_, at * sizeof(LineEntry));
    front_ -= count;
  } else if (backRoom >= count) {
    // Counted from the block's start, the tail begins at `front_ + at`.
    std::memmove(base + front_ + at + count, base + front_ + at, (size_ - at) * sizeof(LineEntry));
  } else {
    // There is room in total but not on one side: with capacity 10, six entries and two free at
    // each end, inserting three copies to a block of the same size.
    regrow(at, count, capacity);
    return;
  }
  // The gap still holds copies of the moved entries.
  std::fill(base + front_ + at, base + front_ + at + count, LineEntry{});
  size_ += count;
}

void LineStore::erase(size_t at, size_t count) {
  LineEntry* base = block_.data() + front_;
  if (at < size_ - at - count) {
    std::memmove(base + count, base, at * sizeof(LineEntry));
    front_ += count;
  } else {
    std::memmove(base + at, base + at + count, (size_ - at - count) * sizeof(LineEntry));
  }
  size_ -= count;
}

void LineStore::regrow(size_t at, size_t count, size_t capacity) {
  std::vector<LineEntry> block(capacity);
  size_t front = (capacity - size_ - count) / 2;
  const LineEntry* old = block_.data() + front_;
  std::copy(old, old + at, block.data() + front);
  std::copy(old + at, old + size_, block.data() + front + at + count);
  block_ = std::move(block);
  front_ = front;
  size_ += count;
}

}  // namespace zede::wren
