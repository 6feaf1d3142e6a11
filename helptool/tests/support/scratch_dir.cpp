/*
 * Gives a test a throwaway directory and a temporary change of working directory, both undone by
 * destructors. The working directory belongs to the whole process, so tests running in parallel
 * threads would disturb each other.
 */
#include "scratch_dir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wrenhelp::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  // Tells apart directories made within one clock tick.
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path dir = fs::temp_directory_path() /
                 ("wrenhelp-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  path_ = dir.generic_string();
}

ScratchDir::~ScratchDir() {
  // With an error_code these calls do not throw, which would end the program if it happened in a
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& text) const {
  fs::path target = fs::path(path_) / name;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + target.string());
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CurrentDirectory::CurrentDirectory(const std::string& dir) : previous_(fs::current_path().string()) {
  fs::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace wrenhelp::test
