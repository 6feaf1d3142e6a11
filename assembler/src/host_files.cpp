/*
 * Maps the names used in sources and on the command line to host paths and does the reading and
 * writing with C streams. Every HostFiles operation first passes its name through hostPath;
 * outside Windows, matchCase then looks for existing entries that differ in letter case. The
 * candidate functions only build lists of names in search order and open nothing. OutputFile sits
 * above any FileSystem and keeps a write failure until the next open, so a caller may check once,
 * at close.
 */
#include "host_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace tarn {
namespace {

#ifndef _WIN32
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The test for '\0' comes first, so a shorter `b` is never read past its end; the last line
// rejects a longer one, such as "abc" for "ab".
bool sameIgnoringCase(const std::string& a, const char* b) {
  std::size_t n = a.size();
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] == '\0' || std::toupper(static_cast<unsigned char>(a[i])) !=
                            std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return b[n] == '\0';
}

// Walks the path component by component, replacing each that does not
// exist by a directory entry that differs from it only in letter case.
std::string matchCase(const std::string& path) {
  // An exact match wins, and the directories are read only when there is none.
  if (exists(path)) return path;
  std::string result;
  std::size_t i = 0;
  if (!path.empty() && path[0] == '/') {
    result = "/";
    i = 1;
  }
  while (i <= path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    // Empty parts come from doubled or trailing slashes and add nothing to the result.
    if (!part.empty()) {
      std::string candidate = result + part;
      if (!exists(candidate) && part != "." && part != "..") {
        DIR* dir = ::opendir(result.empty() ? "." : result.c_str());
        if (dir) {
          while (dirent* e = ::readdir(dir)) {
            if (sameIgnoringCase(part, e->d_name)) {
              candidate = result + e->d_name;
              break;
            }
          }
          ::closedir(dir);
        }
      }
      // A part without a match stays as written, so a missing file still yields a path, and
      // opening it then fails.
      result = candidate;
      if (end < path.size()) result += '/';
    }
    i = end + 1;
  }
  return result;
}
#endif

// The joined name is also what the console, the listing and the messages
// show, so it takes the separator of the host.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

class HostInput final : public InputFile {
 public:
  explicit HostInput(std::FILE* file) : file_(file) {}
  ~HostInput() override { std::fclose(file_); }
  std::size_t read(char* into, std::size_t size) override { return std::fread(into, 1, size, file_); }
  void rewind() override { std::rewind(file_); }
  // Leaves the file at its first byte, so it is to be asked before reading starts. A failed seek
  // keeps -1 and gives no size.
  std::optional<uint64_t> toldSize() override {
    long told = -1;
    if (std::fseek(file_, 0, SEEK_END) == 0) told = std::ftell(file_);
    std::rewind(file_);
    if (told < 0) return std::nullopt;
    return static_cast<uint64_t>(told);
  }

 private:
  std::FILE* file_;
};

class HostOutput final : public OutputStream {
 public:
  explicit HostOutput(std::FILE* file) : file_(file) {}
  // Does nothing after an explicit close(), which is the way to learn of a failed flush.
  ~HostOutput() override { close(); }
  bool write(std::string_view text) override {
    return std::fwrite(text.data(), 1, text.size(), file_) == text.size() && !std::ferror(file_);
  }
  bool close() override {
    if (!file_) return true;
    bool ok = std::fflush(file_) == 0;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

// With `colonEnds`, "C:" and "X.INS" give "C:X.INS"; without it, a separator goes between them. An
// empty directory gives the bare name.
std::string joinDirectory(const std::string& dir, const std::string& name, bool colonEnds) {
  char last = dir.empty() ? kSeparator : dir.back();
  if (last == '\\' || last == '/' || (colonEnds && last == ':')) return dir + name;
  return dir + kSeparator + name;
}

}  // namespace

bool isAbsoluteName(std::string_view name) {
  return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() > 1 && name[1] == ':');
}

std::string HostFiles::hostPath(const std::string& name) const {
  std::string path = name;
#ifndef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  if (!workDir_.empty() && !isAbsoluteName(name)) path = workDir_ + "/" + path;
  return path;
}

std::unique_ptr<InputFile> HostFiles::openInput(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string path = hostPath(name);
#ifndef _WIN32
  path = matchCase(path);
  struct stat st;
  // fopen can succeed on a directory here, so directories are ruled out beforehand.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return nullptr;
#endif
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  return std::make_unique<HostInput>(f);
}

std::unique_ptr<OutputStream> HostFiles::createOutput(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string path = hostPath(name);
#ifndef _WIN32
  // The directory may differ in letter case from what was written.
  const std::size_t slash = path.find_last_of('/');
  // Only the directory part is matched; the file name keeps the case it was given. A file directly
  // under the root has no directory to match.
  if (slash != std::string::npos && slash > 0) path = matchCase(path.substr(0, slash)) + path.substr(slash);
#endif
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return nullptr;
  return std::make_unique<HostOutput>(f);
}

bool HostFiles::remove(const std::string& name) {
  std::string path = hostPath(name);
#ifndef _WIN32
  path = matchCase(path);
#endif
  return std::remove(path.c_str()) == 0;
}

// The name as written comes first and wins over all directories; an absolute name is the only
// candidate.
std::vector<std::string> auxiliaryCandidates(const std::string& name, const std::vector<std::string>& auxDirs,
                                             const std::vector<std::string>& envDirs,
                                             const std::optional<std::string>& programDir) {
  std::vector<std::string> result{name};
  if (isAbsoluteName(name)) return result;
  for (const std::string& d : auxDirs) result.push_back(joinDirectory(d, name, true));
  for (const std::string& d : envDirs) result.push_back(joinDirectory(d, name, false));
  if (programDir) result.push_back(joinDirectory(*programDir, name, false));
  return result;
}

// Here the directories come before the plain name, so a file on the include path hides one of the
// same name in the working directory.
std::vector<std::string> includeCandidates(const std::string& name,
                                           const std::vector<std::string>& includeDirs) {
  std::vector<std::string> result;
  if (!isAbsoluteName(name))
    for (const std::string& d : includeDirs) result.push_back(joinDirectory(d, name, true));
  result.push_back(name);
  return result;
}

// Closes a file still open and clears the failure mark, so the result of the previous file must be
// fetched before this.
bool OutputFile::open(FileSystem& files, const std::string& name) {
  close();
  name_ = name;
  failed_ = false;
  file_ = files.createOutput(name);
  return file_ != nullptr;
}

// Once a write has failed, later ones return false even if their own text was written.
bool OutputFile::write(std::string_view text) {
  if (!file_) return false;
  if (!file_->write(text)) failed_ = true;
  return !failed_;
}

// May be called again: without an open file it repeats the outcome kept from before.
bool OutputFile::close() {
  if (!file_) return !failed_;
  if (!file_->close()) failed_ = true;
  file_.reset();
  return !failed_;
}

}  // namespace tarn
