/*
 * The claim is an exclusive flock on an open file: it lasts while handle_ stays open, and the
 * system drops it when the process ends.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "work_claim.h"

namespace zede::wren {

namespace {
constexpr char kClaimText[] = "Held by a build of Wren while it runs; the folder goes when the build ends.\n";
}

bool WorkClaim::take(const std::string& path) {
  release();
  // Close-on-exec keeps started programs from inheriting the descriptor and so holding the lock
  // on.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  if (::ftruncate(fd, 0) != 0 || ::write(fd, kClaimText, sizeof kClaimText - 1) < 0) {
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

void WorkClaim::release() {
  if (handle_ == kNone) return;
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace zede::wren
