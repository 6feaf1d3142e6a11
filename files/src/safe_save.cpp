#include "safe_save.h"

#include <cctype>

namespace zede::files {
namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

constexpr std::string_view kMark = ".~";
constexpr std::string_view kExtension = ".tmp";
// File names have at most 255 bytes on the systems we know; the temporary
// name of a file whose name is near that is made from its first bytes, with
// room for the mark, twenty digits and the extension.
constexpr size_t kMaxName = 255;
constexpr size_t kMaxStem = kMaxName - 2 - 20 - 4;

std::string_view stemOf(std::string_view fileName) { return fileName.substr(0, kMaxStem); }

}  // namespace

std::string temporaryName(const std::string& target, size_t attempt) {
  const size_t cut = target.find_last_of(kSeparators);
  const size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  const std::string_view name = std::string_view(target).substr(nameStart);
  return target.substr(0, nameStart) + std::string(stemOf(name)) + std::string(kMark) + std::to_string(attempt) +
         std::string(kExtension);
}

bool isTemporaryOf(std::string_view name, std::string_view fileName) {
  fileName = stemOf(fileName);
  const size_t fixed = fileName.size() + kMark.size() + kExtension.size();
  if (name.size() <= fixed) return false;
  if (name.substr(0, fileName.size()) != fileName) return false;
  if (name.substr(fileName.size(), kMark.size()) != kMark) return false;
  if (name.substr(name.size() - kExtension.size()) != kExtension) return false;
  for (char c : name.substr(fileName.size() + kMark.size(), name.size() - fixed))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

SafeSave::SafeSave(const std::string& path, FileSystem& files) : files_(files), path_(path) {}

SafeSave::~SafeSave() { discard(); }

SaveOutcome SafeSave::begin() {
  target_ = files_.finalPath(path_);
  if (files_.isReadOnly(target_)) return SaveOutcome::kReadOnly;
  // Leftovers of killed saves hold their names; the next free one is taken,
  // however many there are.
  for (size_t attempt = 0;; ++attempt) {
    bool nameTaken = false;
    temporary_ = temporaryName(target_, attempt);
    file_ = files_.createNew(temporary_, target_, nameTaken);
    if (file_) return SaveOutcome::kSaved;
    if (!nameTaken) break;
  }
  temporary_.clear();
  return SaveOutcome::kCouldNotCreate;
}

bool SafeSave::write(const char* bytes, size_t count) {
  if (!file_ || writeFailed_) return false;
  if (count > 0 && !file_->write(bytes, count)) writeFailed_ = true;
  return !writeFailed_;
}

SaveOutcome SafeSave::commit() {
  if (!file_) return SaveOutcome::kCouldNotCreate;
  const bool closed = file_->close();
  file_.reset();
  if (writeFailed_ || !closed) {
    discard();
    return SaveOutcome::kCouldNotWrite;
  }
  // Asked again right before the move: a system may let a move replace a
  // read-only file, and the file may have been protected while we wrote.
  if (files_.isReadOnly(target_)) {
    discard();
    return SaveOutcome::kReadOnly;
  }
  if (!files_.replace(temporary_, target_)) {
    discard();
    return SaveOutcome::kCouldNotReplace;
  }
  temporary_.clear();
  removeLeftovers();
  return SaveOutcome::kSaved;
}

void SafeSave::discard() {
  file_.reset();
  if (!temporary_.empty()) files_.remove(temporary_);
  temporary_.clear();
}

void SafeSave::removeLeftovers() {
  const size_t cut = target_.find_last_of(kSeparators);
  const std::string directory = cut == std::string::npos ? "" : target_.substr(0, cut + 1);
  const std::string fileName = target_.substr(directory.size());
  for (const std::string& name : files_.fileNames(directory)) {
    if (!isTemporaryOf(name, fileName)) continue;
    // Ours are plain files. A link of such a name is someone else's, and
    // Wine's delete of a link removes the file it points to.
    const std::string path = directory + name;
    if (files_.finalPath(path) == path) files_.remove(path);
  }
}

SaveOutcome saveWholeFile(const std::string& path, std::string_view bytes, FileSystem& files) {
  SafeSave save(path, files);
  SaveOutcome outcome = save.begin();
  if (outcome != SaveOutcome::kSaved) return outcome;
  save.write(bytes.data(), bytes.size());
  return save.commit();
}

}  // namespace zede::files
