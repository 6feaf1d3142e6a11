#pragma once
// A module or a program in the tree: its node and the category nodes that
// group its items, each made on first use.
#include <array>

#include "help_tree.h"

namespace wrenhelp {

class THelpSection {
 public:
  THelpSection(HelpTree& tree, HelpNode* node) : tree_(tree), node_(node) {}

  HelpNode* Node() const { return node_; }
  // The category node for an item kind (routine to table), made on first use.
  HelpNode* CategoryFor(int kind);

 private:
  HelpTree& tree_;
  HelpNode* node_;
  std::array<HelpNode*, 5> categories_{};
};

}  // namespace wrenhelp
