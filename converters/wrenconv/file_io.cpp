#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "large_buffer.h"
#include "safe_save.h"

namespace zede::wrenconv {

namespace {

std::string reason() { return std::strerror(errno); }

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
    if (size > 0 && uint64_t(size) <= maxBytes) chunk = size_t(size) + 1;  // +1 sees the end in one read
    std::rewind(file);
  }
  bool ok = true;
  for (;;) {
    const size_t old = bytes.size();
    plugin::resizeLarge(bytes, old + chunk);
    const size_t got = std::fread(bytes.data() + old, 1, chunk, file);
    bytes.resize(old + got);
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
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (files::saveWholeFile(path, text)) {
    case files::SaveOutcome::kSaved:
      return true;
    case files::SaveOutcome::kReadOnly:
      error = "cannot replace " + path + ": it is read-only";
      return false;
    case files::SaveOutcome::kCouldNotCreate:
      error = "cannot create the output beside " + path;
      return false;
    case files::SaveOutcome::kCouldNotWrite:
      error = "cannot write the output " + path + " to the disk";
      return false;
    case files::SaveOutcome::kCouldNotReplace:
      error = "cannot put the output in place as " + path;
      return false;
  }
  return false;
}

}  // namespace zede::wrenconv
