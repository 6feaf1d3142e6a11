#pragma once
// The documentation tree written out for comparisons: one node a line,
// indented two blanks a level, "*" after the text of a node with a producer.
#include <string>

#include "help_tree.h"

namespace wrenhelp::test {

std::string dumpTree(const HelpTree& tree);
// The first node of that text, depth first; null when there is none.
const HelpNode* findNode(const HelpTree& tree, const std::string& text);

}  // namespace wrenhelp::test
