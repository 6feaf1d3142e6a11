#pragma once
// Writing a user's file so that it appears complete or not at all: the new
// bytes go to a temporary file beside the file (name.~N.tmp), which takes
// the file's place in one step once every byte is on the disk. A failed or
// killed save leaves the file as it was.
//
// Through a symbolic link the file the link points to is replaced and the
// link stays. The saved file keeps the protection of the one it replaces
// (its mode and owner; on Windows, where no call copies them, it stays the
// very same file, given the new bytes once they stand complete under its
// name). A file of several hard links gets a new file under the name saved;
// the other names keep the old bytes, since writing into the shared file
// would leave all of them half written by a save that fails midway. A
// read-only file is never replaced. Temporary files that earlier saves of
// the same file left behind (a killed save) are removed once a save of it
// succeeds.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "save_file_system.h"

namespace zede::files {

enum class SaveOutcome {
  kSaved,
  kReadOnly,         // the file is read-only; nothing was written
  kCouldNotCreate,   // no temporary file could be made beside it
  kCouldNotWrite,    // a write or the final flush failed
  kCouldNotReplace,  // the finished file could not take the old one's place
};

// One save: begin(), write() the bytes, commit(). Whatever ends without a
// successful commit removes its temporary file and leaves the file alone.
class SafeSave {
 public:
  explicit SafeSave(const std::string& path, FileSystem& files = systemFiles());
  ~SafeSave();
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  SaveOutcome begin();
  // False once any write has failed; commit() then reports it.
  bool write(const char* bytes, size_t count);
  SaveOutcome commit();

  // The file being replaced: the path with its links followed.
  const std::string& target() const { return target_; }

 private:
  void discard();
  void removeLeftovers();

  FileSystem& files_;
  std::string path_;
  std::string target_;
  std::string temporary_;
  std::unique_ptr<OutputFile> file_;
  bool writeFailed_ = false;
};

// The whole file in one call.
SaveOutcome saveWholeFile(const std::string& path, std::string_view bytes, FileSystem& files = systemFiles());

// The name of a temporary file beside `target`, the `attempt`th tried.
std::string temporaryName(const std::string& target, size_t attempt);

// True when `name` is a temporary file that a save of the file `fileName`
// makes: fileName (its first 229 bytes) + ".~" + digits + ".tmp".
bool isTemporaryOf(std::string_view name, std::string_view fileName);

}  // namespace zede::files
