/*
 * Connects wrenconv's byte vectors and error strings to the shared file helpers. Reading hands the
 * helper a target that sizes the caller's vector and exposes its memory, so the file lands there
 * without a second copy. Writing passes the bytes as a view and turns each save outcome into true
 * or a sentence for the user.
 */
#include "file_io.h"

#include "large_buffer.h"
#include "safe_save.h"
#include "whole_file.h"

namespace zede::wrenconv {

namespace {

// A converter's input fills a buffer as large as the file, which the large
// buffers' pages suit.
class LargeBuffer : public files::ReadTarget {
 public:
  explicit LargeBuffer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  char* resize(size_t size) override {
    plugin::resizeLarge(bytes_, size);
    return reinterpret_cast<char*>(bytes_.data());
  }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

bool readWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
  LargeBuffer buffer(bytes);
  return files::readWholeFile(path, buffer, error, maxBytes);
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // The view carries its length, so zero bytes in a binary output do not end it early.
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
  // Every listed outcome returns above; any other value counts as failure and leaves `error` as it
  // was.
  return false;
}

}  // namespace zede::wrenconv
