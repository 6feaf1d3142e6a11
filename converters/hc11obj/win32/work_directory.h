#pragma once
// A fresh directory for one run of outside tools, removed with what the
// tools left in it.
#include <string>

namespace zede::converters {

class WorkDirectory {
 public:
  WorkDirectory() = default;
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;
  ~WorkDirectory();

  // A new directory in the temporary folder, named like a temporary file
  // with `prefix`. False, with a reason, when none can be made.
  bool create(const char* prefix, std::string& error);

  const std::string& path() const { return path_; }
  std::string file(const char* name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

bool writeWholeFile(const std::string& path, const void* bytes, size_t size, std::string& error);

}  // namespace zede::converters
