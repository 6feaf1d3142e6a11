/*
 * Gives the nodes their page names in one walk, parents before children, since a child's name
 * starts with its parent's final stem.
 */
#include "site_names.h"

#include <cctype>

namespace wrenhelp {

std::string slug(const std::string& text) {
  std::string out;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte)) {
      out += static_cast<char>(std::tolower(byte));
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "page" : out;
}

SiteNames::SiteNames(const HelpTree& tree) {
  // Reserved for the index page, so a top-level node "Index" becomes "index-2".
  taken_.insert("index");
  for (const auto& node : tree.TopLevel()) name(*node, std::string());
}

void SiteNames::name(const HelpNode& node, const std::string& parentStem) {
  std::string base = parentStem.empty() ? slug(node.Text) : parentStem + "-" + slug(node.Text);
  std::string stem = base;
  // A third sibling "putc" tries putc and putc-2 before it gets putc-3.
  for (int n = 2; !taken_.insert(stem).second; ++n) stem = base + "-" + std::to_string(n);
  stems_[&node] = stem;
  for (const auto& child : node.Children) name(*child, stem);
}

}  // namespace wrenhelp
