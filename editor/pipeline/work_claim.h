#pragma once
// A build's claim on its work directory: a file of ours, written first and
// held open for the whole build. While a build lives, no other can take the
// file; once it has ended (or was killed), the system has let go of it, and
// a later build knows the directory for one an earlier build left behind.
#include <cstdint>
#include <string>

namespace zede::wren {

constexpr char kWorkClaimName[] = "_wrenbuild.own";

class WorkClaim {
 public:
  WorkClaim() = default;
  ~WorkClaim() { release(); }
  WorkClaim(const WorkClaim&) = delete;
  WorkClaim& operator=(const WorkClaim&) = delete;

  enum class Outcome { Taken, HeldByAnother, Failed };
  // Creates or opens the claim file at path and holds it.
  Outcome take(const std::string& path);
  void release();
  bool held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // a descriptor or a handle, by system
};

}  // namespace zede::wren
