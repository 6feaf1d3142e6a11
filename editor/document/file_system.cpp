/*
 * Carries saves and whole-file reads over C stdio. A save gets its output file from
 * createTemporary, writes and closes it, then passes the file's name to replace. A failed write is
 * remembered in the output file, so close reports it even if the caller ignored it. The file
 * system object has no state, and one static instance is shared.
 */
#include "file_system.h"

#include <cstdio>

#include "file_replace.h"

namespace zede::wren {
namespace {

class DiskOutputFile : public OutputFile {
 public:
  explicit DiskOutputFile(std::FILE* file) : file_(file) {}
  ~DiskOutputFile() override {
    // Closes a file that was dropped without close(), which sets the pointer to null.
    if (file_) std::fclose(file_);
  }
  bool write(const char* bytes, size_t count) override {
    if (!file_) return false;
    if (std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
    return !failed_;
  }
  bool close() override {
    if (!file_) return false;
    // fflush comes before syncFile, which can only make durable what has left stdio's buffer.
    // fclose below runs whatever the result here.
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_) && syncFile(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

bool exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

class DiskFileSystem : public FileSystem {
 public:
  std::unique_ptr<OutputFile> createTemporary(const std::string& beside,
                                              std::string& path) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = beside + ".~" + std::to_string(attempt) + ".tmp";
      // Opening with "wb" would empty an existing file, so names in use are skipped.
      if (exists(path)) continue;
      std::FILE* file = std::fopen(path.c_str(), "wb");
      if (!file) return nullptr;
      return std::make_unique<DiskOutputFile>(file);
    }
    return nullptr;
  }
  bool replace(const std::string& from, const std::string& to) override {
    return replaceFile(from, to);
  }
  void remove(const std::string& path) override { std::remove(path.c_str()); }
};

}  // namespace

FileSystem& diskFileSystem() {
  static DiskFileSystem disk;
  return disk;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace zede::wren
