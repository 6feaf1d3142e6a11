#include "whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace zede::files {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

template <class Bytes>
class ContainerTarget : public ReadTarget {
 public:
  explicit ContainerTarget(Bytes& bytes) : bytes_(bytes) {}
  char* resize(size_t size) override {
    bytes_.resize(size);
    return reinterpret_cast<char*>(bytes_.data());
  }

 private:
  Bytes& bytes_;
};

std::string withReason(const char* what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

std::string tooLarge(const std::string& path, uint64_t maxBytes) {
  return path + " is larger than " + std::to_string(maxBytes) + " bytes";
}

constexpr size_t kFirstChunk = size_t(1) << 16;
constexpr size_t kLargestChunk = size_t(1) << 26;

// The file's size where it has one (-1 where not: pipes and devices, which
// grow the buffer chunk by chunk).
long sizeOf(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::rewind(file);
  return size;
}

bool readOpenFile(std::FILE* file, const std::string& path, ReadTarget& bytes, std::string& error,
                  uint64_t maxBytes) {
  const long size = sizeOf(file);
  // The first piece is read before the size is trusted: a folder has one
  // too, and only the read tells it is no file.
  size_t chunk = kFirstChunk;
  size_t length = 0;
  for (;;) {
    char* buffer = bytes.resize(length + chunk);
    const size_t got = std::fread(buffer + length, 1, chunk, file);
    length += got;
    if (length > maxBytes) {
      error = tooLarge(path, maxBytes);
      return false;
    }
    if (got < chunk) {
      if (std::ferror(file)) {
        error = withReason("cannot read", path, errno);
        return false;
      }
      bytes.resize(length);
      return true;
    }
    if (size > 0 && uint64_t(size) > maxBytes) {
      error = tooLarge(path, maxBytes);
      return false;
    }
    // The rest in one piece, one byte more to see the end; without a size
    // (pipes, devices) in growing pieces.
    if (size > 0 && uint64_t(size) >= length && uint64_t(size) - length < SIZE_MAX - length)
      chunk = size_t(uint64_t(size) - length) + 1;
    else if (chunk < kLargestChunk)
      chunk *= 2;
  }
}

}  // namespace

bool readWholeFile(const std::string& path, ReadTarget& bytes, std::string& error, uint64_t maxBytes) {
  error.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = withReason("cannot open", path, errno);
    bytes.resize(0);
    return false;
  }
  bool read = false;
  try {
    read = readOpenFile(file.get(), path, bytes, error, maxBytes);
  } catch (const std::bad_alloc&) {
    error = "not enough memory to read " + path;
  } catch (const std::length_error&) {
    error = "not enough memory to read " + path;
  }
  if (!read) bytes.resize(0);
  return read;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& error, uint64_t maxBytes) {
  ContainerTarget<std::string> target(bytes);
  return readWholeFile(path, target, error, maxBytes);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error, uint64_t maxBytes) {
  ContainerTarget<std::vector<uint8_t>> target(bytes);
  return readWholeFile(path, target, error, maxBytes);
}

}  // namespace zede::files
