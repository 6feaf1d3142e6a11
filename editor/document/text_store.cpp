/*
 * Edits and loads a text held as a row of byte blocks, with `starts_` giving the text position of
 * each block. Lookups try a remembered index before a binary search. An edit changes `blocks_`
 * first and corrects `starts_` last, since splitting and joining leave the positions stale.
 * Loading runs in order from startFill through the bytes to finishFill, which computes positions
 * and length, so nothing may read the text before that.
 */
#include "text_store.h"

#include <algorithm>
#include <cstring>

namespace zede::wren {
size_t TextStore::findBlock(int32_t position) const {
  // A reader going on through the text comes to the next block.
  size_t next = hint_.load(std::memory_order_relaxed) + 1;
  if (next < blocks_.size() && position >= starts_[next] &&
      position - starts_[next] < static_cast<int32_t>(blocks_[next].size())) {
    // Relaxed order is enough: the remembered index is checked against the arrays before use, so a
    // stale value costs only a search.
    hint_.store(next, std::memory_order_relaxed);
    return next;
  }
  // The block wanted is the one before the first start greater than `position`. With starts 0, 100
  // and 250, position 100 gives index 1, and the text's length gives the last block.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  size_t index = after == starts_.begin() ? 0 : static_cast<size_t>(after - starts_.begin()) - 1;
  hint_.store(index, std::memory_order_relaxed);
  return index;
}

std::string TextStore::copy(int32_t from, int32_t count) const {
  std::string bytes;
  if (count <= 0) return bytes;
  bytes.reserve(static_cast<size_t>(count));
  forEachPiece(from, count, [&bytes](const char* piece, int32_t size) {
    bytes.append(piece, static_cast<size_t>(size));
  });
  return bytes;
}

// Keeps the capacity strictly above the length: with capacity and growth 100, length 90 and 10
// more bytes, 100 >= 100 takes a step to 200.
void TextStore::reserveFor(int32_t count) {
  while (length_ + count >= capacity_) capacity_ += growth_;
}

void TextStore::insert(int32_t position, const char* bytes, int32_t count) {
  if (count <= 0) return;
  reserveFor(count);
  // An empty text may have no block at all, and the lookup below needs one.
  if (blocks_.empty()) {
    blocks_.emplace_back();
    starts_.push_back(0);
  }
  // At a block's start the bytes go to the front of that block, never
  // behind the line feed that closes the block before it.
  size_t index = blockOf(std::min(position, length_));
  Block& block = blocks_[index];
  size_t offset = static_cast<size_t>(position - starts_[index]);
  size_t size = block.size() + static_cast<size_t>(count);
  length_ += count;
  if (size <= blockMax()) {
    if (block.capacity() < size) block.reserve(size + slack());
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(offset), bytes, bytes + count);
    for (size_t i = index + 1; i < starts_.size(); ++i) starts_[i] += count;
    return;
  }
  Block joined;
  joined.reserve(size);
  joined.insert(joined.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(offset));
  joined.insert(joined.end(), bytes, bytes + count);
  joined.insert(joined.end(), block.begin() + static_cast<std::ptrdiff_t>(offset), block.end());
  block.swap(joined);
  split(index);
  recountStarts(index);
}

void TextStore::erase(int32_t position, int32_t count) {
  count = std::min(count, length_ - position);
  if (count <= 0 || position < 0) return;
  size_t first = blockOf(position);
  size_t offset = static_cast<size_t>(position - starts_[first]);
  Block& head = blocks_[first];
  size_t inHead = std::min(static_cast<size_t>(count), head.size() - offset);
  auto from = head.begin() + static_cast<std::ptrdiff_t>(offset);
  head.erase(from, from + static_cast<std::ptrdiff_t>(inHead));
  size_t rest = static_cast<size_t>(count) - inHead;
  // Blocks covered in full are counted first, then erased in one go. With blocks of 100, 50 and 80
  // bytes, erase(90, 70) takes 10 from the first, drops the second and takes 10 from the front of
  // the third.
  size_t end = first + 1;
  while (rest > 0 && blocks_[end].size() <= rest) rest -= blocks_[end++].size();
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first + 1),
                blocks_.begin() + static_cast<std::ptrdiff_t>(end));
  if (rest > 0) {
    Block& tail = blocks_[first + 1];
    tail.erase(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(rest));
  }
  length_ -= count;
  // What is left of the first block ends inside a line when its closing
  // line feed went: the rest of that line is at the front of the next.
  size_t changed = first;
  if (blocks_[first].empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first));
    changed = first > 0 ? first - 1 : 0;
  } else if (first + 1 < blocks_.size() && blocks_[first].back() != '\n') {
    joinNext(first);
    if (blocks_[first].size() > blockMax()) split(first);
  }
  if (!blocks_.empty()) mergeSmall(std::min(changed, blocks_.size() - 1));
  // Merging may have joined `changed` into the block before it, so the recount begins one block
  // earlier.
  recountStarts(changed > 0 ? changed - 1 : 0);
}

void TextStore::joinNext(size_t index) {
  Block& block = blocks_[index];
  Block& next = blocks_[index + 1];
  block.reserve(block.size() + next.size() + slack());
  block.insert(block.end(), next.begin(), next.end());
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index + 1));
}

// A block under a quarter of the target joins the next one, or else the one before, if both fit in
// one target size.
void TextStore::mergeSmall(size_t index) {
  // Keeps many deletions from leaving a long row of near-empty blocks.
  if (blocks_[index].size() >= blockTarget_ / 4) return;
  if (index + 1 < blocks_.size() && blocks_[index].size() + blocks_[index + 1].size() <= blockTarget_)
    joinNext(index);
  else if (index > 0 && blocks_[index - 1].size() + blocks_[index].size() <= blockTarget_)
    joinNext(index - 1);
}

void TextStore::split(size_t index) {
  Block whole = std::move(blocks_[index]);
  std::vector<Block> pieces;
  const char* data = whole.data();
  size_t size = whole.size();
  size_t begin = 0;
  while (begin < size) {
    size_t end = size;
    if (size - begin > blockMax()) {
      // Searching from here makes a cut piece at least one target long and closed by a line feed.
      // With target 65536 and 140000 bytes, a line feed found at 65580 ends the piece at 65581;
      // the other 74419 bytes are under twice the target and stay together. With no line feed the
      // rest stays whole, however long.
      size_t from = begin + blockTarget_ - 1;
      const void* lf = std::memchr(data + from, '\n', size - from);
      if (lf) end = static_cast<size_t>(static_cast<const char*>(lf) - data) + 1;
    }
    Block piece;
    piece.reserve(end - begin + slack());
    piece.insert(piece.end(), data + begin, data + end);
    pieces.push_back(std::move(piece));
    begin = end;
  }
  auto at = blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
  blocks_.insert(at, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

void TextStore::recountStarts(size_t from) {
  starts_.resize(blocks_.size());
  from = std::min(from, blocks_.size());
  int32_t start = from == 0 ? 0 : starts_[from - 1] + static_cast<int32_t>(blocks_[from - 1].size());
  for (size_t i = from; i < blocks_.size(); ++i) {
    starts_[i] = start;
    start += static_cast<int32_t>(blocks_[i].size());
  }
  hint_.store(std::min(hint_.load(std::memory_order_relaxed), blocks_.empty() ? 0 : blocks_.size() - 1),
              std::memory_order_relaxed);
}

void TextStore::startFill(int32_t capacity) {
  // Swapping with an empty vector also gives back the memory, which clear() would keep.
  std::vector<Block>().swap(blocks_);
  starts_.clear();
  length_ = 0;
  capacity_ = capacity;
  hint_.store(0, std::memory_order_relaxed);
  fillBegin_ = fillAt_ = fillEnd_ = nullptr;
}

void TextStore::restartFill() {
  std::vector<Block>().swap(blocks_);
  fillBegin_ = fillAt_ = fillEnd_ = nullptr;
}

void TextStore::moreFillRoom() {
  size_t used = 0;
  if (fillBegin_) {
    // A line longer than the room left.
    used = static_cast<size_t>(fillAt_ - fillBegin_);
  } else {
    blocks_.emplace_back();
  }
  Block& block = blocks_.back();
  // The size is raised, not just the capacity, because fill writes through raw pointers; they are
  // taken again below as the bytes may move. By default a block starts with 65536 + 4608 = 70144
  // bytes, and a line still open there gets 4608 more.
  block.resize(std::max(used + slack(), blockTarget_ + slack()));
  fillBegin_ = block.data();
  fillAt_ = fillBegin_ + used;
  fillEnd_ = fillBegin_ + block.size();
}

// Cuts the block to the bytes written, keeping its spare capacity for edits. The null pointers
// make the next byte open a new block.
void TextStore::closeFillBlock() {
  blocks_.back().resize(static_cast<size_t>(fillAt_ - fillBegin_));
  fillBegin_ = fillAt_ = fillEnd_ = nullptr;
}

void TextStore::finishFill() {
  if (fillBegin_) closeFillBlock();
  recountStarts(0);
  length_ = blocks_.empty() ? 0 : starts_.back() + static_cast<int32_t>(blocks_.back().size());
  // The loaded text may have outgrown the capacity given to startFill.
  reserveFor(0);
}

}  // namespace zede::wren
