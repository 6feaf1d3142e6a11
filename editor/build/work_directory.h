#pragma once
// The build's work directory. The build deletes only what it owns: a
// directory it created itself. A directory that was there before and holds
// files belongs to someone else, so the build refuses to run in it rather
// than clear it.
#include <string>

namespace zede::wren {

constexpr char kWorkDirectoryInUse[] =
    "The work directory %s already exists and holds files that this build did not create.\n"
    "Choose another Work path in the options.";

class WorkDirectory {
 public:
  explicit WorkDirectory(std::string path) : path_(std::move(path)) {}
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }
  bool owned() const { return owned_; }

  // Creates the directory. An existing empty directory is taken over (and
  // removed afterwards); an existing one that holds anything is refused with
  // the message above. False, with the reason in message, on failure.
  bool create(std::string& message);

  // Deletes a directory this build created with everything in it; failures
  // are passed over. Does nothing to a directory the build does not own.
  void clear();

 private:
  std::string path_;
  bool owned_ = false;
};

}  // namespace zede::wren
