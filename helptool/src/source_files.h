#pragma once
// How the filter reaches source files: the disk, or (for tests and the
// fuzzer) a set of files held in memory.
#include <map>
#include <string>
#include <vector>

#include "file_paths.h"

namespace wrenhelp {

class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  virtual bool exists(const std::string& path) const = 0;
  // The name to read a file by when `path` does not exist exactly but
  // differs from a file's only in letter case; empty when there is none.
  virtual std::string existingIgnoringCase(const std::string& path) const { return {}; }
  // Equal for two paths that lead to the same file.
  virtual std::string identity(const std::string& path) const = 0;
  // Lines read before a failure are kept; `error` tells the failure.
  virtual bool readLines(const std::string& path, std::vector<std::string>& lines,
                         std::string& error) const = 0;
};

class DiskSourceFiles : public SourceFiles {
 public:
  bool exists(const std::string& path) const override;
  std::string existingIgnoringCase(const std::string& path) const override { return fileIgnoringCase(path); }
  std::string identity(const std::string& path) const override;
  bool readLines(const std::string& path, std::vector<std::string>& lines,
                 std::string& error) const override;
};

// Files by exact name; "dir/x" and "x" are different files unless both are
// added.
class MemorySourceFiles : public SourceFiles {
 public:
  void add(const std::string& path, const std::string& text) { files_[path] = text; }
  // A file that exists but cannot be read.
  void addUnreadable(const std::string& path) { unreadable_[path] = true; }

  bool exists(const std::string& path) const override;
  std::string identity(const std::string& path) const override { return path; }
  bool readLines(const std::string& path, std::vector<std::string>& lines,
                 std::string& error) const override;

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, bool> unreadable_;
};

std::vector<std::string> splitLines(const std::string& text);

}  // namespace wrenhelp
