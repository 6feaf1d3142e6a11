#pragma once
// The line table: the entries of a document's lines in order, inside a
// larger block with free entries before and after them, so that lines
// added or removed near either end move few entries. It grows by a fixed
// number of entries.
#include <cstddef>
#include <vector>

#include "document_types.h"

namespace zede::wren {

class LineStore {
 public:
  explicit LineStore(size_t growth) : growth_(growth), block_(growth) {}

  size_t size() const { return size_; }
  size_t capacity() const { return block_.size(); }
  LineEntry& operator[](size_t index) { return block_[front_ + index]; }
  const LineEntry& operator[](size_t index) const { return block_[front_ + index]; }
  LineEntry& back() { return block_[front_ + size_ - 1]; }
  LineEntry* begin() { return block_.data() + front_; }
  LineEntry* end() { return block_.data() + front_ + size_; }

  // Empties the table, with room for `count` entries, a few of them free
  // before the first.
  void reset(size_t count, bool keepBlock);
  void push_back(const LineEntry& entry) { block_[front_ + size_++] = entry; }
  // `count` fresh entries before entry `at`.
  void insert(size_t at, size_t count);
  // Removes the entries from `at` to `at + count`.
  void erase(size_t at, size_t count);

 private:
  void regrow(size_t at, size_t count, size_t capacity);

  size_t growth_;
  std::vector<LineEntry> block_;
  size_t front_ = 0;
  size_t size_ = 0;
};

}  // namespace zede::wren
