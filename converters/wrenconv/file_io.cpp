/*
 * Reads a whole file into a vector under a size limit, and writes one through a temporary
 * neighbour. Failure is reported as false plus a text that includes errno's message, taken before
 * fclose can change it. A write goes through writeAll, the close and then replaceFile, and only
 * that last step touches the target.
 */
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "large_buffer.h"

namespace zede::wrenconv {

namespace {

std::string reason() { return std::strerror(errno); }

// Large writes and reads in one call each: the files are held whole anyway.
bool writeAll(std::FILE* file, const std::vector<uint8_t>& bytes) {
  // data() of an empty vector may be null, so fwrite is skipped. Empty output counts as success
  // and leaves an empty file.
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool readWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open " + path + ": " + reason();
    return false;
  }
  bytes.clear();
  // One buffer of the file's size when it has one; pipes and devices grow
  // it chunk by chunk.
  size_t chunk = size_t(1) << 20;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    // A 10-byte file gets a chunk of 11: fread returns 10, less than asked, and the loop ends. A
    // chunk of 10 would come back full and need a second pass.
    if (size > 0 && uint64_t(size) <= maxBytes) chunk = size_t(size) + 1;  // +1 sees the end in one read
    std::rewind(file);
  }
  bool ok = true;
  for (;;) {
    const size_t old = bytes.size();
    plugin::resizeLarge(bytes, old + chunk);
    const size_t got = std::fread(bytes.data() + old, 1, chunk, file);
    bytes.resize(old + got);
    // Tested before the short read below, so a file that ends just past the limit is refused too.
    if (bytes.size() > maxBytes) {
      error = path + " is larger than " + std::to_string(maxBytes) + " bytes, more than a data block can hold";
      ok = false;
      break;
    }
    if (got < chunk) {
      if (std::ferror(file)) {
        error = "cannot read " + path + ": " + reason();
        ok = false;
      }
      break;
    }
    if (chunk < (size_t(1) << 26)) chunk *= 2;
  }
  std::fclose(file);
  return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::string temporary;
  for (int n = 0; n < 100 && (temporary.empty() || exists(temporary)); ++n)
    temporary = path + ".wrenconv-" + std::to_string(n) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    error = "cannot create " + temporary + ": " + reason();
    return false;
  }
  bool ok = writeAll(file, bytes);
  if (!ok) error = "cannot write " + temporary + ": " + reason();
  // Buffered bytes may reach the disk only at the close, so its failure counts as a write failure.
  // The file is closed even after a failed write, whose message is then kept.
  if (std::fclose(file) != 0 && ok) {
    error = "cannot write " + temporary + ": " + reason();
    ok = false;
  }
  if (ok) ok = replaceFile(temporary, path, error);
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace zede::wrenconv
