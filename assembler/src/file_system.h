#pragma once
// The files an assembly reads and writes, by the names the source and the
// command line give them: the host's (host_files.h) or files held in
// memory (memory_files.h), which the tests assemble in without a disk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to `size` bytes; fewer only at the end of the file or where it
  // cannot be read on.
  virtual std::size_t read(char* into, std::size_t size) = 0;
  // Reads from the first byte again.
  virtual void rewind() = 0;
  // The size the file tells, a first guess only; nothing when it tells
  // none.
  virtual std::optional<uint64_t> toldSize() = 0;
};

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // False when the text could not be written completely.
  virtual bool write(std::string_view text) = 0;
  // False when a write or the last flush failed.
  virtual bool close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // nullptr where no such file can be read (a folder is none).
  virtual std::unique_ptr<InputFile> openInput(const std::string& name) = 0;
  // An empty file of this name, replacing one there was; nullptr where
  // none can be made.
  virtual std::unique_ptr<OutputStream> createOutput(const std::string& name) = 0;
  virtual bool remove(const std::string& name) = 0;
};

// Everything the file has, read from where it stands.
std::string readRest(InputFile& file);

}  // namespace tarn
