#pragma once
// An ordered list of lines that renders itself as HTML, each line wrapped in
// an opening and a closing text.
#include <string>
#include <vector>

namespace wrenhelp {

class THTMLStringList {
 public:
  std::string OpenTag;
  std::string CloseTag;

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }

  // Lines go in as they stand: documentation authors write HTML in them.
  std::string HTML() const;
  // The same with <, > and & shown as text, for lines that are source code.
  std::string EscapedHTML() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace wrenhelp
