#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "work_claim.h"

namespace zede::wren {

namespace {
constexpr char kClaimText[] = "Held by a build of Wren while it runs; the folder goes when the build ends.\n";
}

// The hold is what counts; the text only tells a person what the file is,
// so a full disk that refuses it does not stop the build.
WorkClaim::Outcome WorkClaim::take(const std::string& path) {
  release();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Outcome::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Outcome::HeldByAnother : Outcome::Failed;
  }
  if (::ftruncate(fd, 0) == 0 && ::write(fd, kClaimText, sizeof kClaimText - 1) < 0) {
    // Only told, never needed.
  }
  handle_ = fd;
  return Outcome::Taken;
}

void WorkClaim::release() {
  if (handle_ == kNone) return;
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace zede::wren
