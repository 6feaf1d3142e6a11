#pragma once
// File names of a site's pages, derived from the path of each node in the
// tree ("modules-io-routines-putchar"), unique without regard to case.
#include <map>
#include <set>
#include <string>

#include "help_tree.h"

namespace wrenhelp {

class SiteNames {
 public:
  explicit SiteNames(const HelpTree& tree);

  // The name of a node without extension; also its anchor in the index.
  const std::string& stemOf(const HelpNode& node) const { return stems_.at(&node); }

 private:
  void name(const HelpNode& node, const std::string& parentStem);

  std::map<const HelpNode*, std::string> stems_;
  std::set<std::string> taken_;
};

// Lower-case letters and digits, every other run of characters one "-".
std::string slug(const std::string& text);

}  // namespace wrenhelp
