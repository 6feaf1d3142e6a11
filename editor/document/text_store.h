#pragma once
// The text of a document, held in blocks of whole lines: a change rewrites
// one block (or the two at the ends of a range) and moves no other byte, so
// an edit costs the same at the start, in the middle and at the end of a
// large file. A block ends with a line feed (the last one with the text's
// last byte), so the bytes of a line always lie in one piece.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zede::wren {

class TextStore {
 public:
  // Blocks are cut near 64 KiB: small enough to be rewritten in a few
  // microseconds, large enough that a large file has few of them.
  static constexpr size_t kDefaultBlockTarget = 65536;

  // `growth` is the step of the room the text reserves (capacity());
  // blocks are cut near `blockTarget` bytes (the tests make it small, so
  // that a short text spans many blocks).
  explicit TextStore(int32_t growth, size_t blockTarget = kDefaultBlockTarget)
      : growth_(growth), capacity_(growth), blockTarget_(blockTarget) {}

  int32_t length() const { return length_; }
  // Room reserved for the text: grows by whole steps when the length
  // reaches it, so that a document reports the room a single buffer would.
  int32_t capacity() const { return capacity_; }

  char at(int32_t position) const { return *bytesAt(position); }
  // The byte at `position` and those after it in the same block, at least
  // up to the end of its line; `run` receives how many there are. Valid
  // until the next change.
  const char* bytesAt(int32_t position, int32_t* run = nullptr) const {
    size_t index = blockOf(position);
    const Block& block = blocks_[index];
    int32_t offset = position - starts_[index];
    if (run) *run = static_cast<int32_t>(block.size()) - offset;
    return block.data() + offset;
  }
  // Calls `piece(bytes, count)` for the pieces of [from, from + count) in
  // text order.
  template <class Piece>
  void forEachPiece(int32_t from, int32_t count, Piece piece) const;
  std::string copy(int32_t from, int32_t count) const;

  void insert(int32_t position, const char* bytes, int32_t count);
  void erase(int32_t position, int32_t count);

  // Loading: the text is emptied with `capacity` as its room, then filled
  // byte by byte; finishFill makes it readable.
  void startFill(int32_t capacity);
  void fill(char byte) {
    if (fillAt_ == fillEnd_) moreFillRoom();
    *fillAt_++ = byte;
    if (byte == '\n' && static_cast<size_t>(fillAt_ - fillBegin_) >= blockTarget_) closeFillBlock();
  }
  // Drops what was filled so far; the filling goes on from an empty text.
  void restartFill();
  void finishFill();

 private:
  using Block = std::vector<char>;
  // Room a block takes beyond its bytes: a loaded block ends at the first
  // line break past the target, and loaded lines hold at most 4,096 bytes.
  static constexpr size_t kBlockSlack = 4608;

  // A block past twice the target is split.
  size_t blockMax() const { return 2 * blockTarget_; }
  size_t slack() const { return blockTarget_ < kBlockSlack ? blockTarget_ : kBlockSlack; }

  // Readers go through the text in order and edits stay in one place, so
  // the block found last is nearly always the one.
  size_t blockOf(int32_t position) const {
    size_t hint = hint_.load(std::memory_order_relaxed);
    if (hint < blocks_.size() && position >= starts_[hint] &&
        position - starts_[hint] < static_cast<int32_t>(blocks_[hint].size()))
      return hint;
    return findBlock(position);
  }
  size_t findBlock(int32_t position) const;
  // The block being filled is sized to its room; these point into it.
  void moreFillRoom();
  void closeFillBlock();
  void reserveFor(int32_t count);
  // Cuts block `index` into blocks near the target size.
  void split(size_t index);
  // Joins block `index` with the next one.
  void joinNext(size_t index);
  // Block `index` merged into a neighbour when both are small.
  void mergeSmall(size_t index);
  void recountStarts(size_t from);

  int32_t growth_;
  int32_t capacity_;
  size_t blockTarget_;
  int32_t length_ = 0;
  std::vector<Block> blocks_;
  std::vector<int32_t> starts_;  // text position of each block's first byte
  // The block found last. A build's thread reads a document (its plain
  // save) while the window may repaint it.
  mutable std::atomic<size_t> hint_{0};
  char* fillBegin_ = nullptr;
  char* fillAt_ = nullptr;
  char* fillEnd_ = nullptr;
};

template <class Piece>
void TextStore::forEachPiece(int32_t from, int32_t count, Piece piece) const {
  if (count <= 0) return;
  size_t index = blockOf(from);
  int32_t offset = from - starts_[index];
  while (count > 0) {
    const Block& block = blocks_[index++];
    int32_t take = static_cast<int32_t>(block.size()) - offset;
    if (take > count) take = count;
    piece(block.data() + offset, take);
    count -= take;
    offset = 0;
  }
}

}  // namespace zede::wren
