/*
 * Keeps files as strings in one map and gives out streams on them. Names become keys with slashes,
 * and locate finds the stored entry for opening, creating, looking up and removing. An input
 * stream reads its own copy, so later writes do not reach it; an output stream appends straight to
 * the map, so the MemoryFiles must outlive it.
 */
#include "memory_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tarn {
namespace {

class MemoryInput final : public InputFile {
 public:
  explicit MemoryInput(std::string content) : content_(std::move(content)) {}
  std::size_t read(char* into, std::size_t size) override {
    // at_ never passes the end, so this cannot wrap; at the end n is 0.
    const std::size_t n = std::min(size, content_.size() - at_);
    std::memcpy(into, content_.data() + at_, n);
    at_ += n;
    return n;
  }
  void rewind() override { at_ = 0; }
  std::optional<uint64_t> toldSize() override { return content_.size(); }

 private:
  std::string content_;  // as it was when opened
  std::size_t at_ = 0;
};

// Writes land in the file as they are made, as on a disk; a file removed
// while written to comes back, as it would not on every host, but no write
// is lost to a dangling entry.
class MemoryOutput final : public OutputStream {
 public:
  MemoryOutput(std::map<std::string, std::string>& files, std::string key, bool failing)
      : files_(files), key_(std::move(key)), failing_(failing) {}
  bool write(std::string_view text) override {
    if (failing_) return false;
    files_[key_].append(text);
    return true;
  }
  bool close() override { return !failing_; }

 private:
  std::map<std::string, std::string>& files_;
  std::string key_;
  bool failing_;
};

// The sizes go first because std::equal reads b for as long as a lasts.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string MemoryFiles::key(const std::string& name) {
  std::string k = name;
  std::replace(k.begin(), k.end(), '\\', '/');
  return k;
}

std::map<std::string, std::string>::iterator MemoryFiles::locate(const std::string& name) {
  const std::string k = key(name);
  auto exact = files_.find(k);
  if (exact != files_.end()) return exact;
  // The first match in key order wins: with A.txt and a.TXT stored, a.txt finds A.txt.
  return std::find_if(files_.begin(), files_.end(), [&](const auto& entry) { return sameIgnoringCase(entry.first, k); });
}

// Does not go through locate, so names that differ only in case can be stored side by side.
void MemoryFiles::put(const std::string& name, std::string content) { files_[key(name)] = std::move(content); }

const std::string* MemoryFiles::find(const std::string& name) const {
  // The cast is only to share locate, which changes nothing.
  auto found = const_cast<MemoryFiles*>(this)->locate(name);
  return found == files_.end() ? nullptr : &found->second;
}

std::vector<std::string> MemoryFiles::names() const {
  std::vector<std::string> result;
  for (const auto& entry : files_) result.push_back(entry.first);
  return result;
}

std::unique_ptr<InputFile> MemoryFiles::openInput(const std::string& name) {
  auto found = locate(name);
  if (name.empty() || found == files_.end()) return nullptr;
  return std::make_unique<MemoryInput>(found->second);
}

std::unique_ptr<OutputStream> MemoryFiles::createOutput(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = locate(name);
  // An existing file keeps its stored spelling, whatever case the given name is in.
  if (found == files_.end()) found = files_.emplace(key(name), std::string()).first;
  found->second.clear();
  // Settled once at creation, after the clearing: a failing file still loses its old content. The
  // stored spelling is what is compared, case included.
  const bool failing = std::find(failing_.begin(), failing_.end(), found->first) != failing_.end();
  return std::make_unique<MemoryOutput>(files_, found->first, failing);
}

bool MemoryFiles::remove(const std::string& name) {
  auto found = locate(name);
  if (found == files_.end()) return false;
  files_.erase(found);
  return true;
}

}  // namespace tarn
