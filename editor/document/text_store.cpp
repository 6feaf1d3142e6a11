#include "text_store.h"

#include <cstring>

namespace zede::wren {

void TextStore::open(int32_t position, int32_t count, int32_t length, int32_t growth) {
  int32_t capacity = static_cast<int32_t>(block_.size());
  if (length + count >= capacity) {
    while (length + count >= capacity) capacity += growth;
    regrow(position, count, length, capacity);
    return;
  }
  char* base = block_.data();
  int32_t frontRoom = front_;
  int32_t backRoom = capacity - front_ - length;
  bool headShorter = position < length - position;
  if (frontRoom >= count && (headShorter || backRoom < count)) {
    std::memmove(base + front_ - count, base + front_, static_cast<size_t>(position));
    front_ -= count;
  } else if (backRoom >= count) {
    char* text = base + front_;
    std::memmove(text + position + count, text + position, static_cast<size_t>(length - position));
  } else {
    regrow(position, count, length, capacity);
  }
}

void TextStore::close(int32_t position, int32_t count, int32_t length) {
  char* text = block_.data() + front_;
  if (position < length - position - count) {
    std::memmove(text + count, text, static_cast<size_t>(position));
    front_ += count;
  } else {
    std::memmove(text + position, text + position + count,
                 static_cast<size_t>(length - position - count));
  }
}

// A block of `capacity` bytes with the text in its middle and the room
// opened; also when only the free room on neither side was large enough.
void TextStore::regrow(int32_t position, int32_t count, int32_t length, int32_t capacity) {
  std::vector<char> block(static_cast<size_t>(capacity), '\0');
  int32_t front = (capacity - length - count) / 2;
  const char* text = block_.data() + front_;
  std::memcpy(block.data() + front, text, static_cast<size_t>(position));
  std::memcpy(block.data() + front + position + count, text + position,
              static_cast<size_t>(length - position));
  block_ = std::move(block);
  front_ = front;
}

}  // namespace zede::wren
