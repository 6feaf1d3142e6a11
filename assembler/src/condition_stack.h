#pragma once
// The open .IF levels of a pass: whether lines are assembled where the
// assembly stands, and how deep the conditions are nested.
#include <array>
#include <cstddef>

namespace tarn {

class ConditionStack {
 public:
  static constexpr int kMaxDepth = 32;

  void reset() {
    levels_.fill(false);
    levels_[0] = true;
    depth_ = 0;
  }
  // Lines are assembled here.
  bool active() const { return levels_[static_cast<std::size_t>(depth_)]; }
  int depth() const { return depth_; }
  bool full() const { return depth_ >= kMaxDepth; }
  // An .ELSE or .ENDIF has an .IF to belong to.
  bool inside() const { return depth_ > 0 && depth_ <= kMaxDepth; }

  // .IF whose condition is `holds` (which counts only where lines are
  // assembled).
  void open(bool holds) {
    const bool current = active();
    levels_[static_cast<std::size_t>(++depth_)] = holds && current;
  }
  // .ELSE: the other branch, where the level around it is assembled.
  void otherBranch() {
    const std::size_t d = static_cast<std::size_t>(depth_);
    levels_[d] = !levels_[d] && levels_[d - 1];
  }
  void close() { --depth_; }
  // After a nesting error, or at the end of a file or macro that left
  // levels open: back to the depth it started at.
  void returnTo(int depth) { depth_ = depth; }
  // At the end of an include file opened at `depthAtOpen`: false when it
  // left the depth changed, which is then put back.
  bool includeClosed(int depthAtOpen) { return closedTo(depthAtOpen); }
  // At the end of the main source: false when levels were left open,
  // which are then closed.
  bool mainClosed() { return closedTo(0); }

 private:
  bool closedTo(int depth) {
    if (depth_ == depth) return true;
    depth_ = depth;
    return false;
  }

  std::array<bool, kMaxDepth + 1> levels_{};
  int depth_ = 0;
};

}  // namespace tarn
