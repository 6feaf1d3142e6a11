// The safe save's steps on a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "save_file_system.h"

namespace zede::files {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixOutputFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  bool write(const char* bytes, size_t count) override {
    while (count > 0) {
      const ssize_t written = ::write(descriptor_, bytes, count);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      count -= static_cast<size_t>(written);
    }
    return true;
  }
  bool close() override {
    const bool synced = ::fsync(descriptor_) == 0;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return synced && closed;
  }

 private:
  int descriptor_;
};

std::string directoryOf(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

class PosixFileSystem : public FileSystem {
 public:
  std::string finalPath(const std::string& path) override {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
      struct stat info;
      if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
      char target[PATH_MAX];
      const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
      if (length < 0) return current;
      const std::string next(target, static_cast<size_t>(length));
      current = next[0] == '/' ? next : directoryOf(current) + next;
    }
    return current;
  }

  bool isReadOnly(const std::string& path) override {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    // The mode first: the superuser passes access() on any file, but a file
    // without a write bit is meant to be left alone by everyone.
    if (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return true;
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
  }

  std::unique_ptr<OutputFile> createNew(const std::string& path, const std::string& original,
                                        bool& nameTaken) override {
    struct stat info;
    const bool replacing = ::stat(original.c_str(), &info) == 0;
    // A replacement starts readable by the owner alone and then takes the
    // original's mode, so the new text is never more exposed than the old.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (descriptor < 0) {
      nameTaken = errno == EEXIST;
      return nullptr;
    }
    if (replacing) {
      // Only the superuser may give a file away; for anyone else the owner
      // is the saver anyway. The mode after it: a change of owner clears the
      // set-id bits.
      [[maybe_unused]] const bool ownerKept = ::fchown(descriptor, info.st_uid, info.st_gid) == 0;
      ::fchmod(descriptor, info.st_mode & 07777);
    }
    return std::make_unique<PosixOutputFile>(descriptor);
  }

  bool replace(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  void remove(const std::string& path) override { ::unlink(path.c_str()); }

  std::vector<std::string> fileNames(const std::string& directory) override {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
  }
};

}  // namespace

FileSystem& systemFiles() {
  static PosixFileSystem files;
  return files;
}

}  // namespace zede::files
