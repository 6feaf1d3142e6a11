#include "work_directory.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zede::wren {

namespace fs = std::filesystem;

bool WorkDirectory::create(std::string& message) {
  if (owned_) return true;
  std::error_code error;
  fs::path path = fs::u8path(path_);
  if (fs::exists(path, error)) {
    if (!fs::is_directory(path, error) || !fs::is_empty(path, error) || error) {
      char text[1024];
      std::snprintf(text, sizeof text, kWorkDirectoryInUse, path_.c_str());
      message = text;
      return false;
    }
    owned_ = true;
    return true;
  }
  if (!fs::create_directories(path, error)) {
    message = "Could not create the work directory " + path_;
    return false;
  }
  owned_ = true;
  return true;
}

void WorkDirectory::clear() {
  if (!owned_) return;
  // Everything in it came with the build (the sources copied in, what the
  // programs wrote, a folder an Extern step made), so all of it goes.
  std::error_code error;
  fs::remove_all(fs::u8path(path_), error);
  owned_ = false;
}

}  // namespace zede::wren
