/*
 * Walks a HelpTree depth first from its top-level nodes, either adding each node's line to one
 * shared string or stopping at the first node whose text matches.
 */
#include "tree_dump.h"

namespace wrenhelp::test {
namespace {

void dump(const HelpNode& node, int depth, std::string& out) {
  out += std::string(2 * depth, ' ') + node.Text + (node.Data ? "*" : "") + "\n";
  for (const auto& child : node.Children) dump(*child, depth + 1, out);
}

// Tests the node before its children, so a parent wins over a descendant with the same text.
const HelpNode* find(const HelpNode& node, const std::string& text) {
  if (node.Text == text) return &node;
  for (const auto& child : node.Children) {
    if (const HelpNode* found = find(*child, text)) return found;
  }
  return nullptr;
}

}  // namespace

std::string dumpTree(const HelpTree& tree) {
  std::string out;
  for (const auto& node : tree.TopLevel()) dump(*node, 0, out);
  return out;
}

const HelpNode* findNode(const HelpTree& tree, const std::string& text) {
  for (const auto& node : tree.TopLevel()) {
    if (const HelpNode* found = find(*node, text)) return found;
  }
  return nullptr;
}

}  // namespace wrenhelp::test
