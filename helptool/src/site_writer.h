#pragma once
// The whole documentation tree as a browsable site: one page per documented
// node from its template, and an index page that links every page and that
// every page links back to.
#include <string>
#include <vector>

#include "help_tree.h"

namespace wrenhelp {

struct SiteResult {
  bool ok = false;
  std::string error;
  std::vector<std::string> written;  // file names inside the directory, index first
};

// Creates the directory when needed. Code lines are escaped (they are
// source, and ZEDE writes "<" in strings and macro brackets); the other
// lists keep the HTML their authors wrote, as in the window.
SiteResult writeSite(const HelpTree& tree, const std::string& directory);

}  // namespace wrenhelp
