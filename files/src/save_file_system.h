#pragma once
// The steps of a safe save that each system takes its own way. The save
// itself (safe_save.h) is written once over them; tests put a file system
// of their own in to make any step fail.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zede::files {

struct OutputFile {
  virtual ~OutputFile() = default;
  virtual bool write(const char* bytes, size_t count) = 0;
  // Flushes to the disk and closes; false when any byte did not arrive.
  virtual bool close() = 0;
};

struct FileSystem {
  virtual ~FileSystem() = default;
  // The file that writing through `path` changes: symbolic links followed to
  // their end. `path` itself when it is no link or does not exist yet.
  virtual std::string finalPath(const std::string& path) = 0;
  // An existing file whose protection forbids changing it.
  virtual bool isReadOnly(const std::string& path) = 0;
  // A file that did not exist before, protected as `original` is when that
  // exists. Null on failure; `nameTaken` tells that only the name was in use.
  virtual std::unique_ptr<OutputFile> createNew(const std::string& path, const std::string& original,
                                                bool& nameTaken) = 0;
  // Puts `from` in the place of `to` in one step, replacing it; what
  // protected `to` protects the result.
  virtual bool replace(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& path) = 0;
  // The names of the files in `directory`, which ends with a separator or is
  // empty for the current directory.
  virtual std::vector<std::string> fileNames(const std::string& directory) = 0;
};

// The disk of the system the program runs on. It holds no state.
FileSystem& systemFiles();

}  // namespace zede::files
