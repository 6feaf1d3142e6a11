#include "work_directory.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fixed_text.h"

namespace zede::wren {

namespace fs = std::filesystem;

std::string WorkDirectory::claimPath() const { return path_ + kPathSeparator + kWorkClaimName; }

std::string WorkDirectory::refusal(const char* format) const {
  char text[1024];
  std::snprintf(text, sizeof text, format, path_.c_str());
  return std::string(text) + "\n" + chooseAnother_;
}

bool WorkDirectory::claim(std::string& message) {
  if (claim_.take(claimPath()) != WorkClaim::Outcome::Taken) {
    message = "Could not create the work directory " + path_;
    return false;
  }
  owned_ = true;
  return true;
}

bool WorkDirectory::create(std::string& message) {
  if (owned_) return true;
  std::error_code error;
  fs::path path = fs::u8path(path_);
  if (!fs::exists(path, error)) {
    if (!fs::create_directories(path, error)) {
      message = "Could not create the work directory " + path_;
      return false;
    }
    return claim(message);
  }
  if (!fs::is_directory(path, error)) {
    message = refusal(kWorkDirectoryHoldsFiles);
    return false;
  }
  if (fs::is_empty(path, error) && !error) return claim(message);
  if (!fs::exists(path / kWorkClaimName, error)) {
    message = refusal(kWorkDirectoryHoldsFiles);
    return false;
  }
  // Our claim file: a build of ours filled the directory. While that build
  // runs it holds the file; once it is gone, what it left is cleared.
  switch (claim_.take(claimPath())) {
    case WorkClaim::Outcome::Taken: break;
    case WorkClaim::Outcome::HeldByAnother: message = refusal(kWorkDirectoryInUse); return false;
    case WorkClaim::Outcome::Failed: message = "Could not create the work directory " + path_; return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
    if (entry.path().filename() != kWorkClaimName) fs::remove_all(entry.path(), error);
  owned_ = true;
  return true;
}

void WorkDirectory::clear() {
  if (!owned_) return;
  // Everything in it came with the build (the sources copied in, what the
  // programs wrote, a folder an Extern step made), so all of it goes.
  claim_.release();
  std::error_code error;
  fs::remove_all(fs::u8path(path_), error);
  owned_ = false;
}

}  // namespace zede::wren
