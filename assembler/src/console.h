#pragma once
#include <ostream>
#include <string>

namespace tarn {

// Console output that knows whether the cursor stands in mid-line.
class Console {
 public:
  explicit Console(std::ostream& out) : out_(out) {}
  void write(const std::string& text);
  // Starts a new console line, ending a half-written one first.
  void beginLine();

 private:
  std::ostream& out_;
  bool midLine_ = false;
};

}  // namespace tarn
