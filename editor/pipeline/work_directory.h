#pragma once
// The build's work directory. The build deletes only what it owns: a
// directory it created itself, or one an earlier build of ours left behind
// (it was killed before it could clear it), which its claim file tells. A
// directory that holds anything else belongs to someone else, so the build
// refuses to run in it rather than clear it.
#include <string>

#include "work_claim.h"

namespace zede::wren {

constexpr char kWorkDirectoryHoldsFiles[] =
    "The work directory %s already exists and holds files that this build did not create.";
constexpr char kWorkDirectoryInUse[] = "The work directory %s is in use by another build.";
constexpr char kChooseWorkPathInOptions[] = "Choose another Work path in the options.";

class WorkDirectory {
 public:
  // chooseAnother: the line that tells the user how to name another
  // directory, under a refusal.
  explicit WorkDirectory(std::string path, std::string chooseAnother = kChooseWorkPathInOptions)
      : path_(std::move(path)), chooseAnother_(std::move(chooseAnother)) {}
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }
  bool owned() const { return owned_; }

  // Creates the directory and puts the build's claim in it first. An
  // existing empty directory is taken over, one an earlier build of ours
  // left is emptied and taken over (and removed afterwards); one that holds
  // anything else, or that a running build holds, is refused. False, with
  // the reason in message, on failure.
  bool create(std::string& message);

  // Deletes a directory this build owns with everything in it; failures
  // are passed over. Does nothing to a directory the build does not own.
  void clear();

 private:
  std::string claimPath() const;
  std::string refusal(const char* format) const;
  bool claim(std::string& message);

  std::string path_;
  std::string chooseAnother_;
  bool owned_ = false;
  WorkClaim claim_;
};

}  // namespace zede::wren
