#pragma once
// Where a document's file goes when it is saved. A save writes a temporary
// file beside the original and puts it in the original's place only once
// every byte is on disk, so a failing write leaves the original as it was.
// The file system is an interface so that tests can make any step fail.
#include <cstddef>
#include <memory>
#include <string>

namespace zede::wren {

struct OutputFile {
  virtual ~OutputFile() = default;
  virtual bool write(const char* bytes, size_t count) = 0;
  // Flushes and closes; false when any byte did not reach the file.
  virtual bool close() = 0;
};

struct FileSystem {
  virtual ~FileSystem() = default;
  // A new file in the directory of `beside`, its name in `path`.
  virtual std::unique_ptr<OutputFile> createTemporary(const std::string& beside,
                                                      std::string& path) = 0;
  // Puts `from` in the place of `to`, replacing it.
  virtual bool replace(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& path) = 0;
};

// The real disk.
FileSystem& diskFileSystem();

// Appends the bytes of the file at `path`; false when it cannot be opened or
// read to its end.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace zede::wren
