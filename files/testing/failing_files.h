#pragma once
// The disk with one step of a save made to fail, for the tests of whatever
// saves through the safe save.
#include <memory>
#include <string>
#include <vector>

#include "save_file_system.h"

namespace zede::files::testing {

class FailingFiles : public FileSystem {
 public:
  // kWrite lets half of the bytes reach the disk, as a full disk does.
  enum Step { kNone, kCreate, kWrite, kClose, kReplace };
  explicit FailingFiles(Step failing) : failing_(failing) {}

  std::string finalPath(const std::string& path) override { return disk().finalPath(path); }
  bool isReadOnly(const std::string& path) override { return disk().isReadOnly(path); }
  std::unique_ptr<OutputFile> createNew(const std::string& path, const std::string& original,
                                        bool& nameTaken) override {
    if (failing_ == kCreate) return nullptr;
    auto file = disk().createNew(path, original, nameTaken);
    if (!file) return nullptr;
    return std::make_unique<Failing>(std::move(file), failing_);
  }
  bool replace(const std::string& from, const std::string& to) override {
    return failing_ != kReplace && disk().replace(from, to);
  }
  void remove(const std::string& path) override { disk().remove(path); }
  std::vector<std::string> fileNames(const std::string& directory) override {
    return disk().fileNames(directory);
  }

 private:
  struct Failing : OutputFile {
    Failing(std::unique_ptr<OutputFile> file, Step failing) : file(std::move(file)), failing(failing) {}
    bool write(const char* bytes, size_t count) override {
      if (failing != kWrite) return file->write(bytes, count);
      file->write(bytes, count / 2);
      return false;
    }
    bool close() override { return file->close() && failing != kClose; }
    std::unique_ptr<OutputFile> file;
    Step failing;
  };
  static FileSystem& disk() { return systemFiles(); }
  Step failing_;
};

}  // namespace zede::files::testing
