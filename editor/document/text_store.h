#pragma once
// The text of a document: one contiguous run of bytes inside a larger
// block, with free room before and after it. A change moves the shorter
// part of the text, so typing near either end of a large file stays cheap
// while every reader still sees one buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zede::wren {

class TextStore {
 public:
  explicit TextStore(int32_t capacity) : block_(static_cast<size_t>(capacity), '\0') {}

  char* data() { return block_.data() + front_; }
  const char* data() const { return block_.data() + front_; }
  int32_t capacity() const { return static_cast<int32_t>(block_.size()); }

  // Takes a block whose text starts at `front`.
  void adopt(std::vector<char>&& block, int32_t front) {
    block_ = std::move(block);
    front_ = front;
  }
  // Makes room for `count` bytes at `position` of a text of `length` bytes;
  // the block grows by `growth` steps when length + count reaches it.
  void open(int32_t position, int32_t count, int32_t length, int32_t growth);
  // Removes `count` bytes at `position`.
  void close(int32_t position, int32_t count, int32_t length);

 private:
  void regrow(int32_t position, int32_t count, int32_t length, int32_t capacity);

  std::vector<char> block_;
  int32_t front_ = 0;
};

}  // namespace zede::wren
