/*
 * Maps file names written in DOS style to files on the host and moves whole files in and out of
 * strings. The functions that touch the disk pass their path through hostName first, so callers
 * may hand over either kind of separator. Off Windows, fileIgnoringCase rebuilds a path part by
 * part to find a file whose letter case differs. Reads and writes report through a bool and an
 * error text built from errno.
 */
#include "file_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

namespace wrenhelp {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno, so it must be called before another library call can change it.
std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string directoryOf(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    // The separator is dropped unless it is the first character: "a/b" gives "a", but "/b" gives
    // "/", since an empty result would mean no directory part.
    if (isSeparator(path[i - 1])) return path.substr(0, i - 1 == 0 ? 1 : i - 1);
  }
  return {};
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (isSeparator(directory.back())) return directory + name;
  return directory + "/" + name;
}

std::string hostName(const std::string& name) {
#ifdef _WIN32
  return name;
#else
  std::string host = name;
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
#endif
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  // The error_code form makes a failed lookup count as false instead of throwing. Directories are
  // not regular files and give false too.
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(hostName(path)), ignored);
}

#ifdef _WIN32
std::string fileIgnoringCase(const std::string& path) { return fileExists(path) ? path : std::string(); }
#else
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The entry of `directory` named `part` regardless of case; of several,
// the first in byte order, so that the choice does not depend on the disk.
std::string entryIgnoringCase(const std::string& directory, const std::string& part) {
  std::error_code failed;
  std::string found;
  // A directory that cannot be opened yields no entries, so `part` comes back unchanged and the
  // final fileExists in fileIgnoringCase settles the matter.
  for (const auto& entry : std::filesystem::directory_iterator(directory.empty() ? "." : directory, failed)) {
    const std::string name = entry.path().filename().string();
    if (sameIgnoringCase(name, part) && (found.empty() || name < found)) found = name;
  }
  return found.empty() ? part : found;
}

}  // namespace

// An exact match wins. Otherwise the path is rebuilt from the left: with inc/io.asi on disk,
// "INC\IO.ASI" becomes "inc/", then "inc/io.asi". A leading slash is kept so that an absolute path
// stays absolute.
std::string fileIgnoringCase(const std::string& path) {
  const std::string host = hostName(path);
  if (fileExists(host)) return host;
  std::string result = !host.empty() && host[0] == '/' ? "/" : "";
  for (std::size_t at = result.size(); at <= host.size();) {
    std::size_t end = host.find('/', at);
    if (end == std::string::npos) end = host.size();
    const std::string part = host.substr(at, end - at);
    // Empty parts come from doubled or trailing slashes and are skipped.
    if (!part.empty()) {
      std::error_code ignored;
      // "." and ".." need their own test because directory iteration does not list them. A part
      // that exists as written is kept without a search.
      const bool plain = part == "." || part == ".." || std::filesystem::exists(result + part, ignored);
      result += plain ? part : entryIgnoringCase(result, part);
      if (end < host.size()) result += '/';
    }
    at = end + 1;
  }
  return fileExists(result) ? result : std::string();
}
#endif

std::string fileIdentity(const std::string& path) {
  // weakly_canonical resolves links and dots and accepts a path whose end does not exist. If it
  // fails, the host name serves as the identity.
  std::error_code failed;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::u8path(hostName(path)), failed);
  std::string identity = failed ? hostName(path) : canonical.u8string();
#ifdef _WIN32
  // Windows ignores letter case in names, so two spellings of one file must give the same
  // identity.
  for (char& c : identity) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return identity;
}

bool readWholeFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  FilePtr file(std::fopen(hostName(path).c_str(), "rb"));
  if (!file) {
    error = failure("Cannot open", path);
    return false;
  }
  char block[65536];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) text.append(block, got);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart. After an
  // error, `text` keeps what was read so far.
  if (std::ferror(file.get())) {
    error = failure("Cannot read", path);
    return false;
  }
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& text, std::string& error) {
  std::FILE* file = std::fopen(hostName(path).c_str(), "wb");
  if (!file) {
    error = failure("Cannot write", path);
    return false;
  }
  // fwrite may leave bytes in a buffer, so a full disk can first show up in fclose; both results
  // count. errno is saved in between because fclose may overwrite it.
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int savedErrno = errno;
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // When the write itself succeeded, the failure came from fclose, and its errno is the one to
    // report.
    if (written) savedErrno = errno;
    errno = savedErrno;
    error = failure("Cannot write", path);
    return false;
  }
  return true;
}

}  // namespace wrenhelp
