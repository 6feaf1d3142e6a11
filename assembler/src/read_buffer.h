#pragma once
// Room for bytes about to be read from a file. Unlike a vector it does not
// clear what it grows by: the read overwrites it at once, and clearing a
// kept source first touched every page of it twice.
#include <cstddef>
#include <cstring>
#include <memory>

namespace tarn {

class ReadBuffer {
 public:
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  char operator[](std::size_t i) const { return bytes_[i]; }

  // Keeps the first bytes up to the new size; the bytes it grows by are
  // unset. Throws std::bad_alloc when no room is left.
  void resize(std::size_t size) {
    if (size > capacity_) {
      std::unique_ptr<char[]> grown(new char[size]);
      if (size_ != 0) std::memcpy(grown.get(), bytes_.get(), size_);
      bytes_ = std::move(grown);
      capacity_ = size;
    }
    size_ = size;
  }
  // Gives the room back.
  void clear() {
    bytes_.reset();
    size_ = capacity_ = 0;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tarn
