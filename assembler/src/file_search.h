#pragma once
// Where the files a run reads are found: included sources along the
// include path, processor descriptions, .REF files and the message file
// along the auxiliary and environment paths. It remembers the last file
// the run tried to open, which a fatal message names.
#include <memory>
#include <optional>
#include <string>

#include "file_system.h"
#include "run_options.h"

namespace tarn {

class FileSearch {
 public:
  // `options` are read at each search: the environment's path enters them
  // at start-up.
  FileSearch(FileSystem& files, const RunOptions& options, const std::optional<std::string>& programDir)
      : files_(files), options_(options), programDir_(programDir) {}

  // A processor description, a .REF file or the message file; only what
  // comes with the program (`comesWithProgram`: descriptions, the message
  // file) is looked for beside it as well. `name` becomes the path found.
  std::unique_ptr<InputFile> auxiliary(std::string& name, bool comesWithProgram);
  // A file of .INS; `path` becomes the path found.
  std::unique_ptr<InputFile> include(const std::string& name, std::string& path);

  const std::string& lastFileName() const { return lastFileName_; }
  void noteFile(const std::string& name) { lastFileName_ = name; }

 private:
  FileSystem& files_;
  const RunOptions& options_;
  const std::optional<std::string>& programDir_;
  std::string lastFileName_;
};

}  // namespace tarn
