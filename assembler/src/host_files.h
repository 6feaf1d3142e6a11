#pragma once
// File access as the assembler sees it: names written the DOS way (with
// backslashes, in upper case after folding) mapped onto the host.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace tarn {

class HostFiles final : public FileSystem {
 public:
  // Relative names are taken relative to `workDir` (empty: the current one).
  explicit HostFiles(std::string workDir = {}) : workDir_(std::move(workDir)) {}

  // Opens an input file; on a case-sensitive host a name that does not
  // exist exactly is matched regardless of letter case.
  std::unique_ptr<InputFile> openInput(const std::string& name) override;
  // Written in text mode.
  std::unique_ptr<OutputStream> createOutput(const std::string& name) override;
  bool remove(const std::string& name) override;

  std::string hostPath(const std::string& name) const;

 private:
  std::string workDir_;
};

// A name that is tried only as written: rooted or with a drive letter.
bool isAbsoluteName(std::string_view name);

// Candidates for a processor description, .REF file or the message file:
// the name, then in the /A directories, the environment's, and the
// program's own.
std::vector<std::string> auxiliaryCandidates(const std::string& name, const std::vector<std::string>& auxDirs,
                                             const std::vector<std::string>& envDirs,
                                             const std::optional<std::string>& programDir);
// Candidates for an .INS file.
std::vector<std::string> includeCandidates(const std::string& name,
                                           const std::vector<std::string>& includeDirs);

// An output file that remembers whether any write failed.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { close(); }

  bool open(FileSystem& files, const std::string& name);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }
  // Returns false when the text could not be written completely.
  bool write(std::string_view text);
  // Flushes and closes; false when a write or the flush failed.
  bool close();
  bool failed() const { return failed_; }

 private:
  std::unique_ptr<OutputStream> file_;
  std::string name_;
  bool failed_ = false;
};

}  // namespace tarn
