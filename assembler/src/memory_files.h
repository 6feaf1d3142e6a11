#pragma once
// Files held in memory by name: an assembly runs on them as on a disk.
// Names are matched as written, else regardless of letter case, with
// backslashes and slashes alike, as the host files are on a case-sensitive
// host.
#include <map>
#include <string>
#include <vector>

#include "file_system.h"

namespace tarn {

class MemoryFiles final : public FileSystem {
 public:
  void put(const std::string& name, std::string content);
  // The content of the file, or nothing.
  const std::string* find(const std::string& name) const;
  // Every name, sorted.
  std::vector<std::string> names() const;
  // A name whose every write fails from the first, as on a full disk.
  void failWritesTo(const std::string& name) { failing_.push_back(key(name)); }

  std::unique_ptr<InputFile> openInput(const std::string& name) override;
  std::unique_ptr<OutputStream> createOutput(const std::string& name) override;
  bool remove(const std::string& name) override;

 private:
  static std::string key(const std::string& name);
  std::map<std::string, std::string>::iterator locate(const std::string& name);

  std::map<std::string, std::string> files_;  // by name with slashes
  std::vector<std::string> failing_;
};

}  // namespace tarn
