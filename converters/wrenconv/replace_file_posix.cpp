/*
 * Moves the finished temporary file onto its target with rename, which on POSIX replaces an
 * existing file in one atomic step.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"

namespace zede::wrenconv {

bool replaceFile(const std::string& temporary, const std::string& target, std::string& error) {
  if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  error = "cannot put the output in place as " + target + ": " + std::strerror(errno);
  return false;
}

}  // namespace zede::wrenconv
